/*
 * Ties the station's login state to the database: SetDatabase hands the connection to the login
 * list as well, and AttemptLogin finds the current user through EmployeeStore.
 */
#include "core/staff/LoggedInUsers.h"

#include "core/common/NoId.h"
#include "core/db/DatabaseError.h"
#include "core/staff/EmployeeStore.h"

namespace corvena {

void LoggedInUsers::SetDatabase(const Tbaze* baze) {
    baze_ = baze;
    list_.SetDatabase(baze);
}

bool LoggedInUsers::AttemptLogin(const QString& userName, const QString& password) {
    if (baze_ == nullptr) {
        throw DatabaseError(QStringLiteral("There is no database connection."));
    }
    // The previous user is cleared first, so even a blank attempt leaves no current user.
    currentUser_.reset();
    if (userName.trimmed().isEmpty() || password.trimmed().isEmpty()) {
        return false;
    }
    currentUser_ = EmployeeStore(*baze_).FindEmployeeByLogin(userName, password);
    return currentUser_.has_value();
}

int LoggedInUsers::CurrentUserId() const {
    return currentUser_ ? currentUser_->Id() : NO_ID;
}

}  // namespace corvena
