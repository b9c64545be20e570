#pragma once

#include <QString>
#include <optional>

#include "core/staff/EmployeeLoginList.h"
#include "core/staff/TEmployee.h"

namespace corvena {

class Tbaze;

// Who works at this station: the employees logged in here with their open work-time
// rows, the station's current user and administrator mode. Lives as long as the station.
class LoggedInUsers {
public:
    LoggedInUsers() = default;
    LoggedInUsers(const LoggedInUsers&) = delete;
    LoggedInUsers& operator=(const LoggedInUsers&) = delete;

    // The data module the logins and work-time rows go to; null while there is none.
    void SetDatabase(const Tbaze* baze);

    // A login attempt: the current user becomes the employee that the user name and
    // password identify, or none; true when there is one. Blank user names or passwords
    // identify nobody. Raises DatabaseError when the station has no database.
    bool AttemptLogin(const QString& userName, const QString& password);
    // The station's current user: replaced by every login attempt, none after a failed
    // one; logging out does not change it.
    const std::optional<TEmployee>& CurrentUser() const { return currentUser_; }
    void SetCurrentUser(std::optional<TEmployee> user) { currentUser_ = std::move(user); }
    // The current user's id, NO_ID when there is none (the creator id of new rows).
    int CurrentUserId() const;

    // The employees logged in at this station, in login order.
    EmployeeLoginList& List() { return list_; }
    const EmployeeLoginList& List() const { return list_; }

    // On while the administrator is logged in here: the administration screens open.
    bool AdminMode() const { return adminMode_; }
    void SetAdminMode(bool on) { adminMode_ = on; }

private:
    const Tbaze* baze_ = nullptr;
    EmployeeLoginList list_;
    std::optional<TEmployee> currentUser_;
    bool adminMode_ = false;
};

}  // namespace corvena
