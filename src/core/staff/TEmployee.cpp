/*
 * Joins an employee's first and last name with one blank between them.
 */
#include "core/staff/TEmployee.h"

namespace corvena {

QString TEmployee::FullName() const {
    return firstName_ + QLatin1Char(' ') + lastName_;
}

}  // namespace corvena
