#pragma once

#include <QString>

namespace corvena {

class Tbaze;

// What a new installation's database holds: the administrator (employee 1), the change
// stamp rows and the firm data row.
namespace DeliveredContents {
inline constexpr const char* kAdminUserName = "admin";
// The password is made public by the login hint; the build hashes it.
extern const char* const kAdminPassword;

void Insert(const Tbaze& baze);
// The sentence of the login screen that tells how to log in to a new database.
QString LoginHint();
}  // namespace DeliveredContents

}  // namespace corvena
