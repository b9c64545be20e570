/*
 * Reads and writes the employees table, with ScratchQuery for reads and a RecordWriter inside a
 * TransactionGuard for writes. Saving and deleting touch the employees change stamp inside the
 * same transaction, so the stamp is committed together with the change. Passwords go through
 * PasswordHash: SaveEmployee stores only the protected form, and VerifyEmployeePassword is the one
 * comparison that FindEmployeeByLogin relies on, replacing clear-text values along the way.
 * LoadEmployeeList builds the employees screen query with an optional name filter whose LIKE
 * wildcards are escaped by LikeContains.
 */
#include "core/staff/EmployeeStore.h"

#include "core/common/Clock.h"
#include "core/common/UserError.h"
#include "core/db/ChangeStamps.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/db/TransactionGuard.h"
#include "core/staff/PasswordHash.h"

namespace corvena {

namespace {

// Table and key column used by the uniqueness check, the insert, the stamped update and the
// delete.
const QString kTable = QStringLiteral("employees");
const QString kKey = QStringLiteral("id");

// Caption of the password field and "must be filled in".
constexpr int kPasswordCaptionLine = 90;
constexpr int kRequiredLine = 129;

// Turns NO_ID into a null integer QVariant, so a row created with no current user gets NULL in
// kreiraoId rather than the NO_ID number.
QVariant CreatorValue(int creatorId) {
    return creatorId == NO_ID ? QVariant(QMetaType(QMetaType::Int)) : QVariant(creatorId);
}

// The columns a save writes in every case, from the record.
ColumnValues CommonColumns(const TEmployee& e) {
    // First name, last name and user name are trimmed before storage, and the other text columns
    // are written as given. The birth date goes through SqlValue::FromDateTime.
    return {
        {QStringLiteral("first_name"), e.FirstName().trimmed()},
        {QStringLiteral("last_name"), e.LastName().trimmed()},
        {QStringLiteral("address"), e.Address()},
        {QStringLiteral("city"), e.City()},
        {QStringLiteral("phone"), e.Phone()},
        {QStringLiteral("mob_phone"), e.MobPhone()},
        {QStringLiteral("fax"), e.Fax()},
        {QStringLiteral("email"), e.Email()},
        {QStringLiteral("comment"), e.Comment()},
        {QStringLiteral("birth_date"), SqlValue::FromDateTime(e.BirthDate())},
        {QStringLiteral("username"), e.UserName().trimmed()},
        {QStringLiteral("plata"), e.Plata()},
        {QStringLiteral("procenat"), e.Procenat()},
    };
}

// Escapes the wildcards of LIKE so that a typed '%' or '_' matches itself.
QString LikeContains(const QString& text) {
    // Upper-casing here pairs with UPPER() on the columns in LoadEmployeeList, so the match
    // ignores letter case. Backslashes are doubled first, so the escapes added for % and _ are not
    // doubled again. Example: 50%_a becomes %50\%\_A%.
    QString escaped = text.toUpper();
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

}  // namespace

// Values are read by position, so the setters must follow the SELECT order. A NULL random becomes
// NO_ID, and each flag is true for any nonzero integer. date_enter and kreiraoId are not read.
std::optional<TEmployee> EmployeeStore::LoadEmployee(int id) const {
    ScratchQuery q(
        baze_,
        QStringLiteral(
            "SELECT id, first_name, last_name, username, password, address, city, birth_date, "
            "phone, mob_phone, fax, email, comment, plata, procenat, aktivan, admin, random "
            "FROM employees WHERE id=:id"));
    q.Bind(QStringLiteral(":id"), id).Exec();
    if (!q.Next()) {
        return std::nullopt;
    }
    TEmployee e;
    e.SetId(id);
    e.SetFirstName(q.Value(1).toString());
    e.SetLastName(q.Value(2).toString());
    e.SetUserName(q.Value(3).toString());
    e.SetPassword(q.Value(4).toString());
    e.SetAddress(q.Value(5).toString());
    e.SetCity(q.Value(6).toString());
    e.SetBirthDate(SqlValue::ToDateTime(q.Value(7)));
    e.SetPhone(q.Value(8).toString());
    e.SetMobPhone(q.Value(9).toString());
    e.SetFax(q.Value(10).toString());
    e.SetEmail(q.Value(11).toString());
    e.SetComment(q.Value(12).toString());
    e.SetPlata(q.Value(13).toDouble());
    e.SetProcenat(q.Value(14).toInt());
    e.SetAktivan(q.Value(15).toInt() != 0);
    e.SetAdmin(q.Value(16).toInt() != 0);
    e.SetRandom(SqlValue::IsNull(q.Value(17)) ? NO_ID : q.Value(17).toInt());
    return e;
}

int EmployeeStore::SaveEmployee(const TEmployee& employee, int creatorId) const {
    // A record whose id is NO_ID is inserted, and any other id updates the existing row.
    const bool isNew = employee.Id() == NO_ID;
    if (isNew && employee.Password().isEmpty()) {
        // A new account always gets a password; the entry check asks for it first.
        throw UserError(
            baze_.LineText(kPasswordCaptionLine) + QLatin1Char(' ') + baze_.LineText(kRequiredLine),
            kRequiredLine);
    }
    // Hashing is slow on purpose: do it before the write lock is taken.
    const QString protectedPassword =
        employee.Password().isEmpty() ? QString() : PasswordHash::Protect(employee.Password());

    // The user-name check runs inside the same transaction as the write after it, and it receives
    // the record's id and key column along with the value.
    RecordWriter writer(baze_);
    TransactionGuard transaction(baze_);
    writer.RequireUnique(kTable, QStringLiteral("username"), employee.UserName(), employee.Id(),
                         kKey, kUserNameTakenLine);
    ColumnValues values = CommonColumns(employee);
    int id = employee.Id();
    if (isNew) {
        // A new employee is always active and never flagged admin.
        values.append({QStringLiteral("aktivan"), 1});
        values.append({QStringLiteral("password"), protectedPassword});
        values.append({QStringLiteral("date_enter"), SqlValue::FromDateTime(Clock::Now())});
        values.append({QStringLiteral("admin"), 0});
        values.append({QStringLiteral("kreiraoId"), CreatorValue(creatorId)});
        values.append({QStringLiteral("random"), employee.Random()});
        // Insert returns the new key, which becomes the return value.
        id = writer.Insert(kTable, kKey, values);
    } else {
        // On update the aktivan flag comes from the record and admin is not written. The password
        // column is written only when a new one was typed, so an empty password keeps the stored
        // hash.
        values.append({QStringLiteral("aktivan"), employee.Aktivan() ? 1 : 0});
        if (!protectedPassword.isEmpty()) {
            values.append({QStringLiteral("password"), protectedPassword});
        }
        // Random holds the value LoadEmployee read. UpdateStamped receives it with the id, and a
        // row changed since loading raises EChangedException.
        writer.UpdateStamped(kTable, kKey, id, employee.Random(), values);
    }
    // The change stamp is touched before Commit, so it lands in the same transaction as the row.
    baze_.TouchChangeStamp(ChangeStamps::kEmployees);
    transaction.Commit();
    return id;
}

int EmployeeStore::DeleteEmployee(int id) const {
    RecordWriter writer(baze_);
    TransactionGuard transaction(baze_);
    // The bill check comes first, so an employee named by a bill loses nothing. Otherwise work
    // time, the employee row and payments are deleted in one transaction that is committed only
    // after every delete has returned.
    writer.RefuseIfReferenced(QStringLiteral("bill"), QStringLiteral("f_emp_id"), id,
                              kHasBillsLine);
    writer.DeleteWhere(QStringLiteral("work_time"), QStringLiteral("f_emp_id"), id);
    writer.DeleteWhere(kTable, kKey, id);
    writer.DeleteWhere(QStringLiteral("payments"), QStringLiteral("f_employee_id"), id);
    baze_.TouchChangeStamp(ChangeStamps::kEmployees);
    transaction.Commit();
    return id;
}

// Appends without clearing the list. The id is the last sort key, so employees with the same name
// keep a fixed order.
void EmployeeStore::FillEmployeeList(NameList& list) const {
    ScratchQuery q(baze_, QStringLiteral("SELECT id, first_name, last_name FROM employees "
                                         "ORDER BY first_name, last_name, id"));
    q.Exec();
    while (q.Next()) {
        list.append(NameId{q.Value(1).toString() + QLatin1Char(' ') + q.Value(2).toString(),
                           q.Value(0).toInt()});
    }
}

std::optional<TEmployee> EmployeeStore::FindEmployeeByLogin(const QString& userName,
                                                            const QString& password) const {
    // The column compares without regard to letter case on both engines.
    const QVariant id = ScratchQuery(baze_,
                                     QStringLiteral("SELECT id FROM employees WHERE "
                                                    "username=:username"),
                                     {{QStringLiteral(":username"), userName}})
                            .Scalar();
    // No matching user name, or a failed password check, gives no employee. The full record is
    // loaded only after the password was verified.
    if (!id.isValid() || !VerifyEmployeePassword(id.toInt(), password)) {
        return std::nullopt;
    }
    return LoadEmployee(id.toInt());
}

bool EmployeeStore::VerifyEmployeePassword(int id, const QString& typed) const {
    const QVariant stored =
        ScratchQuery(baze_, QStringLiteral("SELECT password FROM employees WHERE id=:id"),
                     {{QStringLiteral(":id"), id}})
            .Scalar();
    const QString storedText = stored.toString();
    // An account without any stored password opens for nobody.
    if (!stored.isValid() || storedText.isEmpty() || !PasswordHash::Verify(storedText, typed)) {
        return false;
    }
    // Runs only after a successful match, so the typed text equals the stored clear text and can
    // be hashed to take its place.
    if (PasswordHash::NeedsProtection(storedText)) {
        // Only if nobody changed the password meanwhile; the row stamp stays, since the
        // record as a user sees it did not change.
        const QString protectedPassword = PasswordHash::Protect(typed);
        // When the WHERE finds no row, nothing is written and the login still counts as verified.
        ScratchQuery(baze_,
                     QStringLiteral("UPDATE employees SET password=:password WHERE id=:id AND "
                                    "password=:old"),
                     {{QStringLiteral(":password"), protectedPassword},
                      {QStringLiteral(":id"), id},
                      {QStringLiteral(":old"), storedText}})
            .Exec();
    }
    return true;
}

QString EmployeeStore::EmployeeNameById(int id) const {
    ScratchQuery q(baze_,
                   QStringLiteral("SELECT first_name, last_name FROM employees WHERE id=:id"),
                   {{QStringLiteral(":id"), id}});
    q.Exec();
    if (!q.Next()) {
        return QStringLiteral("NONE");
    }
    return q.Value(0).toString() + QLatin1Char(' ') + q.Value(1).toString();
}

void EmployeeStore::LoadEmployeeList(RecordSetModel& model, const QString& filter,
                                     EmployeeSort sort) const {
    QString sql = QStringLiteral(
        "SELECT p.username AS pusername, p.id AS pid, p.first_name AS pfirst_name, "
        "p.last_name AS plast_name, p.address AS paddress, p.city AS pcity, "
        "p.birth_date AS pbirth_date, p.phone AS pphone, p.mob_phone AS pmob_phone, "
        "p.fax AS pfax, p.email AS pemail, p.comment AS pcomment, p.date_enter AS pdate_enter, "
        "p.plata AS pplata, p.procenat AS pprocenat, p.aktivan AS paktivan, "
        "p.random AS prandom FROM employees p");
    SqlBinds binds;
    const QString trimmed = filter.trimmed();
    // A filter that is blank after trimming adds no WHERE and loads every employee. The same
    // pattern is bound twice, once for each named placeholder.
    if (!trimmed.isEmpty()) {
        sql += QStringLiteral(
            " WHERE (UPPER(p.first_name) LIKE :first_name ESCAPE '\\' OR UPPER(p.last_name) "
            "LIKE :last_name ESCAPE '\\')");
        binds = {{QStringLiteral(":first_name"), LikeContains(trimmed)},
                 {QStringLiteral(":last_name"), LikeContains(trimmed)}};
    }
    // Any value other than ByLastName sorts by first name, and p.id breaks ties.
    sql += sort == EmployeeSort::ByLastName ? QStringLiteral(" ORDER BY p.last_name, p.id")
                                            : QStringLiteral(" ORDER BY p.first_name, p.id");
    // pid is passed as the model's key column.
    model.Load(baze_, sql, binds, QStringLiteral("pid"));
}

}  // namespace corvena
