#pragma once

#include <QString>
#include <optional>

#include "core/db/NameList.h"
#include "core/staff/TEmployee.h"

namespace corvena {

class Tbaze;
class RecordSetModel;

// Sort orders of the employee list, in the order of the sort choice box.
enum class EmployeeSort { ByFirstName = 0, ByLastName = 1 };

// The operations on `employees`: load, save, delete, the name list, the login lookup
// and the single place where a typed password is compared with a stored one.
class EmployeeStore {
public:
    static constexpr int kAdministratorId = 1;
    static constexpr int kUserNameTakenLine = 206;
    static constexpr int kHasBillsLine = 185;

    explicit EmployeeStore(const Tbaze& baze) : baze_(baze) {}

    // The employee with that id, or none.
    std::optional<TEmployee> LoadEmployee(int id) const;

    // Inserts (id NO_ID) or updates the employee and returns its id. The typed password
    // is stored only in protected form; on update an empty one keeps the stored password.
    // `creatorId` is the station's current user (NO_ID when there is none) and is written
    // to `kreiraoId` of a new row. Raises UserError with line 206 when the user name is
    // taken, EChangedException (254/255) when the row changed since it was loaded.
    int SaveEmployee(const TEmployee& employee, int creatorId) const;

    // Deletes the employee with its work time and payments in one transaction and
    // returns the id. Refused with line 185 while any bill names the employee.
    int DeleteEmployee(int id) const;

    // Appends (first name + " " + last name, id) of every employee, ordered by first and
    // last name.
    void FillEmployeeList(NameList& list) const;

    // The employee whose user name (letter case aside) and password match, or none.
    std::optional<TEmployee> FindEmployeeByLogin(const QString& userName,
                                                 const QString& password) const;

    // True when `typed` is the employee's password. A stored clear-text value that
    // matches is replaced at once by its protected form.
    bool VerifyEmployeePassword(int id, const QString& typed) const;

    // First name + " " + last name, or "NONE" when there is no such employee.
    QString EmployeeNameById(int id) const;

    // Loads the employee list of the employees screen: a contains match of `filter` on
    // first or last name, letter case aside (all rows when the trimmed filter is empty).
    // Columns pusername, pid (the key), pfirst_name, plast_name, paddress, pcity,
    // pbirth_date, pphone, pmob_phone, pfax, pemail, pcomment, pdate_enter, pplata,
    // pprocenat, paktivan, prandom.
    void LoadEmployeeList(RecordSetModel& model, const QString& filter, EmployeeSort sort) const;

private:
    const Tbaze& baze_;
};

}  // namespace corvena
