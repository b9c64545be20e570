/*
 * Saves one order to SQLite with the sqlite3 C API. The constructor opens a read-write connection,
 * sets the journal mode and the sync level, and prepares every statement once for a fixed number
 * of order lines. Save first reads the recipes and stock of the ordered menu items outside any
 * transaction, sums the need per warehouse item and returns -1 on a shortage. Only then does it
 * open a write transaction, insert the bill, insert all its lines with one statement and run one
 * relative stock update per warehouse item, then commit. Any failure inside the transaction rolls
 * back and rethrows.
 */
#include "SqliteSave.h"

#include <QDateTime>
#include <map>
#include <stdexcept>

namespace corvena {

namespace {

// Numbered placeholders for `count` parameters starting at `first`: Placeholders(3, 2) gives "?2,
// ?3, ?4", and a count of 0 gives empty text.
std::string Placeholders(int count, int first) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i ? ", ?" : "?") + std::to_string(first + i);
    }
    return text;
}

}  // namespace

SqliteSave::SqliteSave(const std::string& file, const std::string& journalMode,
                       const std::string& synchronous, int lines)
    : lines_(lines) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        throw std::runtime_error("sqlite3_open_v2: " + std::string(sqlite3_errmsg(db_)));
    }
    // Waits up to 30 seconds on a locked database before a step gives up with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 30000);
    Exec(("PRAGMA journal_mode=" + journalMode).c_str());
    Exec(("PRAGMA synchronous=" + synchronous).c_str());
    // The statements are built for exactly `lines` order lines, so each Save binds that many menu
    // keys and bill rows.
    read_ = Prepare(
        "SELECT md.f_menu_id, md.f_mag_id, md.col, m.mag_count FROM menu_data md "
        "LEFT JOIN mag m ON m.mag_id = md.f_mag_id WHERE md.f_menu_id IN (" +
        Placeholders(lines, 1) + ")");
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
    // ?4 is used twice, so date_enter and printedDate get the same timestamp; RETURNING makes the
    // step yield one row holding the new key.
    bill_ = Prepare(
        "INSERT INTO bill (f_emp_id, suma, payed, f_table_id, date_enter, stanje, printCounter, "
        "printedDate) VALUES (?1, ?2, 0, ?3, ?4, 0, 0, ?4) RETURNING bill_id");
    std::string rows;
    // Each bill line row repeats ?1 for the bill key and takes three numbers of its own. With two
    // lines the text is "(?1, ?2, ?3, ?4), (?1, ?5, ?6, ?7)", which matches the 2 + 3 * i bindings
    // in Save.
    for (int i = 0; i < lines; ++i) {
        rows += (i ? ", (?1, " : "(?1, ") + Placeholders(3, 2 + 3 * i) + ")";
    }
    billLines_ = Prepare("INSERT INTO bill_data (f_bill_id, f_menu_id, price, col) VALUES " + rows);
    stock_ = Prepare("UPDATE mag SET mag_count = mag_count - ?1 WHERE mag_id = ?2");
}

SqliteSave::~SqliteSave() {
    // Finalizing a null statement is a no-op in SQLite, so a member that was never prepared does
    // no harm here.
    for (sqlite3_stmt* s : {read_, begin_, commit_, rollback_, bill_, billLines_, stock_}) {
        sqlite3_finalize(s);
    }
    sqlite3_close(db_);
}

void SqliteSave::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
}

sqlite3_stmt* SqliteSave::Prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    return statement;
}

// Resets the statement right after the step, so it can be stepped again on the next call even when
// this step failed; the error text is read afterwards from the connection.
void SqliteSave::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
}

// The vector must hold at least `lines_` entries, because at() throws std::out_of_range otherwise;
// that happens before any transaction starts.
long long SqliteSave::Save(const std::vector<BenchOrderLine>& lines, int table, int employee) {
    std::map<int, double> need;  // warehouse item -> the order's need, ascending keys
    std::map<int, double> stock;
    double total = 0;
    for (int i = 0; i < lines_; ++i) {
        sqlite3_bind_int(read_, i + 1, lines.at(i).menu);
        total += lines.at(i).quantity * lines.at(i).price;
    }
    // Each result row is one recipe entry of an ordered menu item. Every order line with that menu
    // adds its quantity times the recipe amount, so Beer on two lines with quantities 2 and 1,
    // using 0.5 of item 7 each, gives need[7] = 1.5.
    while (sqlite3_step(read_) == SQLITE_ROW) {
        const int menu = sqlite3_column_int(read_, 0);
        const int mag = sqlite3_column_int(read_, 1);
        for (const BenchOrderLine& l : lines) {
            if (l.menu == menu) {
                need[mag] += l.quantity * sqlite3_column_double(read_, 2);
            }
        }
        // mag_count is NULL when the LEFT JOIN found no warehouse row; such items get no stock
        // entry and so pass the shortage check below.
        if (sqlite3_column_type(read_, 3) != SQLITE_NULL) {
            stock[mag] = sqlite3_column_double(read_, 3);
        }
    }
    sqlite3_reset(read_);
    // Runs before BEGIN, so a shortage returns -1 without writing anything.
    for (const auto& [mag, amount] : need) {
        const auto found = stock.find(mag);
        if (found != stock.end() && found->second < amount) {
            return -1;
        }
    }
    // `now` must outlive the step of bill_, since its text is bound without a copy
    // (SQLITE_STATIC).
    const std::string now = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString();
    // BEGIN IMMEDIATE takes the write lock up front, so lock waits happen here rather than between
    // the inserts.
    Step(begin_);
    try {
        sqlite3_bind_int(bill_, 1, employee);
        sqlite3_bind_double(bill_, 2, total);
        sqlite3_bind_int(bill_, 3, table);
        sqlite3_bind_text(bill_, 4, now.c_str(), static_cast<int>(now.size()), SQLITE_STATIC);
        if (sqlite3_step(bill_) != SQLITE_ROW) {
            sqlite3_reset(bill_);
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        const long long id = sqlite3_column_int64(bill_, 0);
        sqlite3_reset(bill_);
        sqlite3_bind_int64(billLines_, 1, id);
        for (int i = 0; i < lines_; ++i) {
            sqlite3_bind_int(billLines_, 2 + 3 * i, lines.at(i).menu);
            sqlite3_bind_double(billLines_, 3 + 3 * i, lines.at(i).price);
            sqlite3_bind_double(billLines_, 4 + 3 * i, lines.at(i).quantity);
        }
        Step(billLines_);
        // std::map iterates its keys in ascending order, so stock rows are always updated in
        // ascending key order.
        for (const auto& [mag, amount] : need) {
            sqlite3_bind_double(stock_, 1, amount);
            sqlite3_bind_int(stock_, 2, mag);
            Step(stock_);
        }
        Step(commit_);
        return id;
    } catch (...) {
        Step(rollback_);
        throw;
    }
}

}  // namespace corvena
