#pragma once

#include "core/db/Tbaze.h"
#include "core/staff/EmployeeStore.h"
#include "core/staff/TEmployee.h"

namespace corvena::test {

// Saves an employee with a fixed salary through the employee store, as the employees
// screen does, and returns the new id.
inline int SaveWaiter(const Tbaze& baze, const QString& firstName, const QString& lastName,
                      const QString& userName, const QString& password) {
    TEmployee waiter;
    waiter.SetFirstName(firstName);
    waiter.SetLastName(lastName);
    waiter.SetUserName(userName);
    waiter.SetPassword(password);
    waiter.SetPlata(100);
    return EmployeeStore(baze).SaveEmployee(waiter, 1);
}

}  // namespace corvena::test
