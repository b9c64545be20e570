/*
 * Carries out the bar screen's payments on the orders model the screen owns and reports the
 * results to the screen and host. Collecting one row needs a pressed waiter and that waiter's
 * password, checked through CollectAllOrders::PasswordAccepted. Collecting a whole table hands
 * CollectAllOrders a set of callbacks into the screen. The row and clear paths here end in
 * BarScreen::AfterPayment, which refreshes the unpaid total and clears the order grid.
 */
#include "gui/bar/BarPayments.h"

#include "core/bar/TSpisakTuraZaStoModel.h"
#include "core/common/NoId.h"
#include "core/station/StationContext.h"
#include "gui/bar/BarLines.h"
#include "gui/bar/BarScreen.h"
#include "gui/bar/CollectAllOrders.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/ScreenHost.h"

namespace corvena {

BarPayments::BarPayments(StationContext& context, ScreenHost& host, BarScreen& screen)
    : context_(context), host_(host), screen_(screen) {}

bool BarPayments::PasswordAccepted(int employeeId, const QString& name) {
    return CollectAllOrders::PasswordAccepted(
        context_, employeeId, name, [this](const QString& text) { host_.ShowErrorBox(text); });
}

void BarPayments::CollectRow(int gridRow) {
    const BarScreen::Waiter waiter = screen_.SelectedWaiter();
    // With no pressed waiter the error box shows and nothing is paid.
    if (waiter.id == NO_ID) {
        host_.ShowErrorBox(context_.Line(BarLines::kNoWaiterLine));
        return;
    }
    if (!PasswordAccepted(waiter.id, waiter.fullName)) {
        return;
    }
    TSpisakTuraZaStoModel& orders = *screen_.Orders();
    const int table = screen_.SelectedTable();
    // Only AlreadyPaid is reported; the activity line and AfterPayment follow whatever PayRow
    // returned.
    if (orders.PayRow(gridRow, table, waiter.id, context_.Database()) ==
        TSpisakTuraZaStoModel::PayRowResult::AlreadyPaid) {
        Prompts::Get().Info(orders.AlreadyPaidMessage());
    }
    context_.Activity().SendActivityLine(context_.ActivityText(1) + waiter.fullName +
                                         QStringLiteral(", ") + QString::number(table));
    screen_.AfterPayment();
}

void BarPayments::CollectAll(int employeeId) {
    CollectAllOrders::Target target;
    target.orders = screen_.Orders();
    // These callbacks let CollectAllOrders reload the list, show totals and errors and ask for the
    // pressed waiter without knowing the screen.
    target.reload = [this] { screen_.ReloadOrders(); };
    target.showUnpaid = [this](double value) { screen_.ShowUnpaidTotal(value); };
    target.showSum = [this](const QString& text) { host_.ShowMessageLine(text); };
    target.showError = [this](const QString& text) { host_.ShowErrorBox(text); };
    target.afterPayment = [this] { screen_.AfterPayment(); };
    target.selectedWaiter = [this] {
        const BarScreen::Waiter waiter = screen_.SelectedWaiter();
        return CollectAllOrders::Waiter{waiter.id, waiter.fullName};
    };
    CollectAllOrders::Run(context_, screen_.SelectedTable(), employeeId, target);
}

void BarPayments::ClearPaid() {
    screen_.Orders()->ClearPaid(screen_.SelectedTable(), context_.Database());
    screen_.AfterPayment();
}

}  // namespace corvena
