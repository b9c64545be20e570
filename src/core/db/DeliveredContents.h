#pragma once

#include <QString>

namespace corvena {

class Tbaze;

// What a new installation's database holds: the administrator (employee 1), the change
// stamp rows and the firm data row.
class DeliveredContents {
public:
    static constexpr const char* kAdminUserName = "admin";
    // The password is made public by the login hint; the build hashes it.
    static const char* const kAdminPassword;

    static void Insert(const Tbaze& baze);
    // The sentence of the login screen that tells how to log in to a new database.
    static QString LoginHint();
};

}  // namespace corvena
