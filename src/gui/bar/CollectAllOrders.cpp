#include "gui/bar/CollectAllOrders.h"

#include "core/bar/PaymentStore.h"
#include "core/bar/TSpisakTuraZaStoModel.h"
#include "core/bar/TStringGridTuraModel.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/common/UserError.h"
#include "core/db/EChangedException.h"
#include "core/db/Tbaze.h"
#include "core/staff/EmployeeStore.h"
#include "core/station/StationContext.h"
#include "gui/bar/BarLines.h"
#include "gui/bills/BillPrinting.h"
#include "gui/shell/Prompts.h"

namespace corvena {

bool CollectAllOrders::PasswordAccepted(StationContext& context, int employeeId,
                                        const QString& name,
                                        const std::function<void(const QString&)>& showError) {
    if (!context.User().PasswordRequired()) {
        return true;
    }
    // A prompt closed without typing gives empty text, which no stored password matches.
    const QString typed = Prompts::Get()
                              .AskPassword(context.Line(BarLines::kPasswordPromptLine) +
                                           QStringLiteral(" /") + name + QLatin1Char('/'))
                              .value_or(QString());
    if (EmployeeStore(context.Database()).VerifyEmployeePassword(employeeId, typed)) {
        return true;
    }
    showError(context.Line(BarLines::kWrongPasswordLine));
    return false;
}

void CollectAllOrders::Run(StationContext& context, int tableId, int employeeId,
                           const Target& target) {
    TSpisakTuraZaStoModel& orders = *target.orders;
    try {
        const Tbaze& baze = context.Database();
        if (!PaymentStore(baze).HasUnpaidLines(tableId)) {
            // Others may have collected what the list shows: it and the display follow.
            target.reload();
            target.showUnpaid(orders.UnpaidTotal());
            target.showError(context.Line(PaymentStore::kNothingToCollectLine));
            return;
        }
        Waiter waiter{employeeId, QString()};
        if (employeeId == NO_ID) {
            waiter = target.selectedWaiter ? target.selectedWaiter() : Waiter{NO_ID, QString()};
            if (waiter.id == NO_ID) {
                target.showError(context.Line(BarLines::kNoWaiterLine));
                return;
            }
        } else if (const auto employee = EmployeeStore(baze).LoadEmployee(employeeId)) {
            waiter.name = employee->UserName();
        }
        if (!PasswordAccepted(context, waiter.id, waiter.name, target.showError)) {
            return;
        }
        context.Activity().SendActivityLine(context.ActivityText(2) + waiter.name +
                                            QStringLiteral(", ") + QString::number(tableId));
        if (Prompts::Get().Confirm(context.Line(BarLines::kGrandTotalQuestionLine))) {
            // The grand-total bill has a grid of its own: the window's order stays apart.
            TStringGridTuraModel bill;
            bill.ApplyLanguage(context.Texts());
            orders.CollectWithGrandTotal(tableId, waiter.id, bill, baze);
            BillPrinting::PrintBill(context, bill, false);
            target.afterPayment();
            return;
        }
        const double collected = orders.PayAllListed(tableId, waiter.id, baze);
        // The list was reloaded either way: the display follows it.
        target.showUnpaid(orders.UnpaidTotal());
        if (collected < 0) {
            // Another station collected the listed orders first.
            Prompts::Get().Critical(context.Line(EChangedException::kChangedLine));
            return;
        }
        target.showSum(context.Line(BarLines::kCollectedLine) + QLatin1Char(' ') +
                       FormatNumber(context.Settings().numberFormat, collected));
        target.afterPayment();
    } catch (const UserError& refused) {
        // Nothing left to collect is a refusal, shown in the window's box; anything else
        // goes to the default error box.
        if (refused.Line() != PaymentStore::kNothingToCollectLine) {
            throw;
        }
        target.showError(refused.Text());
    }
}

}  // namespace corvena
