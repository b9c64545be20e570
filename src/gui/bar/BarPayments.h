#pragma once

#include <QString>

namespace corvena {

class BarScreen;
class ScreenHost;
class StationContext;

// The bar screen's payments: one order, all the table's orders (with or without a
// grand-total bill), clearing the paid ones, and the waiter's payment password.
class BarPayments {
public:
    BarPayments(StationContext& context, ScreenHost& host, BarScreen& screen);

    // Collects the order in the list's row `gridRow` for the pressed waiter.
    void CollectRow(int gridRow);
    // Collects every unpaid order of the table; `employeeId` NO_ID: the pressed waiter.
    void CollectAll(int employeeId);
    void ClearPaid();

private:
    // The waiter's password when the payment password is on; false when refused.
    bool PasswordAccepted(int employeeId, const QString& name);

    StationContext& context_;
    ScreenHost& host_;
    BarScreen& screen_;
};

}  // namespace corvena
