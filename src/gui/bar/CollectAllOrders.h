#pragma once

#include <QString>
#include <functional>

namespace corvena {

class StationContext;
class TSpisakTuraZaStoModel;

// Collecting every unpaid order of a table, shared by the bar screen and the handheld:
// each window hands in its own list of orders and says where the results are shown.
class CollectAllOrders {
public:
    struct Waiter {
        int id;
        QString name;
    };
    // Where the window shows what happened. `reload` reads the window's list again by
    // its own show-all choice.
    struct Target {
        TSpisakTuraZaStoModel* orders = nullptr;
        std::function<void()> reload;
        std::function<void(double)> showUnpaid;
        // The collected-sum text (line 157 and the sum).
        std::function<void(const QString&)> showSum;
        std::function<void(const QString&)> showError;
        // The display after a payment: the unpaid total, no order.
        std::function<void()> afterPayment;
        // The waiter when no employee is given (the bar's pressed waiter); NO_ID: none.
        std::function<Waiter()> selectedWaiter;
    };

    // Collects with a grand-total bill (printed) or bill by bill, as the user answers.
    // `employeeId` NO_ID: the target's selected waiter.
    static void Run(StationContext& context, int tableId, int employeeId, const Target& target);
    // The waiter's password when the payment password is on; false when refused.
    static bool PasswordAccepted(StationContext& context, int employeeId, const QString& name,
                                 const std::function<void(const QString&)>& showError);
};

}  // namespace corvena
