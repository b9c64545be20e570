/*
 * Saves an order as a bill on PostgreSQL through a libpq connection in pipeline mode, in two round
 * trips. The constructor connects, can turn off synchronous commit, and builds a read statement
 * with `lines` placeholders and a multi-row line insert whose bill key comes from currval of the
 * bill key's sequence. It prepares six named statements and only then enters pipeline mode. Save
 * queues the recipe read and syncs, then checks the summed need against stock. It then queues
 * BEGIN, the bill, its lines, one stock update per warehouse item and COMMIT, and syncs again,
 * taking the bill key from the second result.
 */
#include "PipelinedSave.h"

#include <QDateTime>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace corvena {

namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Takes ownership of `result` and clears it before throwing, so callers never free it. Only
// PGRES_COMMAND_OK passes, so it suits commands and prepares, not queries that return rows.
void Check(PGconn* conn, PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    if (status != PGRES_COMMAND_OK) {
        throw std::runtime_error(PQerrorMessage(conn));
    }
}

}  // namespace

PipelinedSave::PipelinedSave(const std::string& conninfo, bool synchronousCommit, int lines)
    : conn_(PQconnectdb(conninfo.c_str())), lines_(lines) {
    if (PQstatus(conn_) != CONNECTION_OK) {
        throw std::runtime_error(PQerrorMessage(conn_));
    }
    if (!synchronousCommit) {
        Check(conn_, PQexec(conn_, "SET synchronous_commit=off"));
    }
    // currval gives the value nextval last returned in this session. That is the key the bill
    // insert just took on this connection, so the lines insert needs no key sent from the client.
    PGresult* sequence = PQexec(conn_, "SELECT pg_get_serial_sequence('bill', 'bill_id')");
    if (PQresultStatus(sequence) != PGRES_TUPLES_OK || PQntuples(sequence) != 1) {
        PQclear(sequence);
        throw std::runtime_error(PQerrorMessage(conn_));
    }
    const std::string billKey = std::string("currval('") + PQgetvalue(sequence, 0, 0) + "')";
    PQclear(sequence);
    std::string in;
    std::string rows;
    // For lines = 2, `in` becomes "$1, $2" and `rows` becomes two groups of currval plus $1..$3
    // and $4..$6: menu, price and quantity per line.
    for (int i = 0; i < lines; ++i) {
        in += (i ? ", $" : "$") + std::to_string(i + 1);
        rows += (i ? ", (" : "(") + billKey + ", $" + std::to_string(3 * i + 1) + ", $" +
                std::to_string(3 * i + 2) + ", $" + std::to_string(3 * i + 3) + ")";
    }
    // These names are the ones later passed to Send. "read" expects exactly `lines` menu ids and
    // "lines" exactly 3 × lines values.
    const std::pair<const char*, std::string> statements[] = {
        {"read",
         "SELECT md.f_menu_id, md.f_mag_id, md.col, m.mag_count FROM menu_data md "
         "LEFT JOIN mag m ON m.mag_id = md.f_mag_id WHERE md.f_menu_id IN (" +
             in + ")"},
        {"begin", "BEGIN"},
        {"bill",
         "INSERT INTO bill (f_emp_id, suma, payed, f_table_id, date_enter, stanje, printCounter, "
         "printedDate) VALUES ($1, $2, 0, $3, $4, 0, 0, $4) RETURNING bill_id"},
        {"lines", "INSERT INTO bill_data (f_bill_id, f_menu_id, price, col) VALUES " + rows},
        {"stock", "UPDATE mag SET mag_count = mag_count - $1 WHERE mag_id = $2"},
        {"commit", "COMMIT"},
    };
    for (const auto& [name, sql] : statements) {
        Check(conn_, PQprepare(conn_, name, sql.c_str(), 0, nullptr));
    }
    // Prepares run before this because synchronous calls such as PQprepare and PQexec are refused
    // once the connection is in pipeline mode.
    if (PQenterPipelineMode(conn_) != 1) {
        throw std::runtime_error(PQerrorMessage(conn_));
    }
}

PipelinedSave::~PipelinedSave() {
    PQfinish(conn_);
}

// The pointers point into `values`, which outlives the call. Every parameter is sent as text and
// the result is asked for as text, and the call queues the statement without waiting.
void PipelinedSave::Send(const char* name, const std::vector<std::string>& values) {
    std::vector<const char*> texts;
    texts.reserve(values.size());
    for (const std::string& v : values) {
        texts.push_back(v.c_str());
    }
    if (PQsendQueryPrepared(conn_, name, static_cast<int>(texts.size()), texts.data(), nullptr,
                            nullptr, 0) != 1) {
        throw std::runtime_error(PQerrorMessage(conn_));
    }
}

// In pipeline mode each statement's results end with a null from PQgetResult, so `index` counts
// finished statements. In Save's second batch BEGIN is 0 and the bill insert is 1. A keep of -1
// keeps nothing.
PGresult* PipelinedSave::Sync(int keep) {
    if (PQpipelineSync(conn_) != 1) {
        throw std::runtime_error(PQerrorMessage(conn_));
    }
    PGresult* kept = nullptr;
    std::string error;
    int index = 0;
    for (;;) {
        PGresult* result = PQgetResult(conn_);
        if (result == nullptr) {
            ++index;  // the end of one statement's results
            continue;
        }
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(result);
            break;
        }
        // Only the first error message is kept. After it, the statements up to the sync are not
        // run, and their results are cleared here like any other.
        if (status == PGRES_FATAL_ERROR && error.empty()) {
            error = PQresultErrorMessage(result);
        }
        if (index == keep && status == PGRES_TUPLES_OK) {
            kept = result;
        } else {
            PQclear(result);
        }
    }
    // Every result up to the sync has already been drained, so the connection is ready for the
    // next batch even when this throws.
    if (!error.empty()) {
        PQclear(kept);
        throw std::runtime_error(error);
    }
    return kept;
}

long long PipelinedSave::Save(const std::vector<BenchOrderLine>& lines, int table, int employee) {
    std::vector<std::string> menus;
    double total = 0;
    // Only the first lines_ entries are sent and summed: quantities 2 and 1 at prices 3.5 and 4
    // give a total of 11.
    for (int i = 0; i < lines_; ++i) {
        menus.push_back(std::to_string(lines.at(i).menu));
        total += lines.at(i).quantity * lines.at(i).price;
    }
    Send("read", menus);
    PGresult* read = Sync(0);
    // The stock updates below follow this map's ascending keys, so any two saves take their row
    // locks on shared warehouse items in the same order.
    std::map<int, double> need;  // warehouse item -> the order's need, ascending keys
    std::map<int, double> stock;
    // One row per recipe entry. Every order line with that menu adds its quantity times the recipe
    // amount: lines of 2 and 1 of one menu with recipe amount 0.25 add 0.75.
    for (int r = 0; read != nullptr && r < PQntuples(read); ++r) {
        const int menu = std::atoi(PQgetvalue(read, r, 0));
        const int mag = std::atoi(PQgetvalue(read, r, 1));
        for (const BenchOrderLine& l : lines) {
            if (l.menu == menu) {
                need[mag] += l.quantity * std::strtod(PQgetvalue(read, r, 2), nullptr);
            }
        }
        // A null count means no warehouse row matched; that item never enters `stock` and so can
        // never cause a shortage.
        if (!PQgetisnull(read, r, 3)) {
            stock[mag] = std::strtod(PQgetvalue(read, r, 3), nullptr);
        }
    }
    PQclear(read);
    // The shortage check runs before anything is queued, so a -1 return leaves no transaction
    // open.
    for (const auto& [mag, amount] : need) {
        const auto found = stock.find(mag);
        if (found != stock.end() && found->second < amount) {
            return -1;
        }
    }
    // The same stamp is bound once as $4 and fills both date_enter and printedDate.
    const std::string now = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString();
    std::vector<std::string> rows;
    for (int i = 0; i < lines_; ++i) {
        rows.push_back(std::to_string(lines.at(i).menu));
        rows.push_back(Number(lines.at(i).price));
        rows.push_back(Number(lines.at(i).quantity));
    }
    Send("begin", {});
    Send("bill", {std::to_string(employee), Number(total), std::to_string(table), now});
    Send("lines", rows);
    // Each update subtracts from the row's current count instead of writing back the value read
    // above.
    for (const auto& [mag, amount] : need) {
        Send("stock", {Number(amount), std::to_string(mag)});
    }
    Send("commit", {});
    PGresult* bill = nullptr;
    // Index 1 is the bill insert, whose RETURNING row carries the new key.
    try {
        bill = Sync(1);
    } catch (...) {
        // An error leaves the transaction block open and failed.
        Send("commit", {});  // ends it: COMMIT of a failed transaction rolls back
        PQclear(Sync(-1));
        throw;
    }
    // -1 when no bill row came back.
    const long long id = bill != nullptr ? std::atoll(PQgetvalue(bill, 0, 0)) : -1;
    PQclear(bill);
    return id;
}

}  // namespace corvena
