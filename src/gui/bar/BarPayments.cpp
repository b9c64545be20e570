#include "gui/bar/BarPayments.h"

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
#include "gui/bar/BarScreen.h"
#include "gui/bills/BillPrinting.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/ScreenHost.h"

namespace corvena {

BarPayments::BarPayments(StationContext& context, ScreenHost& host, BarScreen& screen)
    : context_(context), host_(host), screen_(screen) {}

bool BarPayments::PasswordAccepted(int employeeId, const QString& name) {
    if (!context_.User().PasswordRequired()) {
        return true;
    }
    // A prompt closed without typing gives empty text, which no stored password matches.
    const QString typed = Prompts::Get()
                              .AskPassword(context_.Line(BarLines::kPasswordPromptLine) +
                                           QStringLiteral(" /") + name + QLatin1Char('/'))
                              .value_or(QString());
    if (EmployeeStore(context_.Database()).VerifyEmployeePassword(employeeId, typed)) {
        return true;
    }
    host_.ShowErrorBox(context_.Line(BarLines::kWrongPasswordLine));
    return false;
}

void BarPayments::CollectRow(int gridRow) {
    const BarScreen::Waiter waiter = screen_.SelectedWaiter();
    if (waiter.id == NO_ID) {
        host_.ShowErrorBox(context_.Line(BarLines::kNoWaiterLine));
        return;
    }
    if (!PasswordAccepted(waiter.id, waiter.fullName)) {
        return;
    }
    TSpisakTuraZaStoModel& orders = *screen_.Orders();
    const int table = screen_.SelectedTable();
    if (orders.PayRow(gridRow, table, waiter.id, context_.Database()) ==
        TSpisakTuraZaStoModel::PayRowResult::AlreadyPaid) {
        Prompts::Get().Info(orders.AlreadyPaidMessage());
    }
    context_.Activity().SendActivityLine(context_.ActivityText(1) + waiter.fullName +
                                         QStringLiteral(", ") + QString::number(table));
    screen_.AfterPayment();
}

void BarPayments::CollectAll(int employeeId) {
    TSpisakTuraZaStoModel& orders = *screen_.Orders();
    TStringGridTuraModel& order = *screen_.Order();
    const int table = screen_.SelectedTable();
    try {
        const Tbaze& baze = context_.Database();
        if (!PaymentStore(baze).HasUnpaidLines(table)) {
            // Others may have collected what the list shows: it and the display follow.
            screen_.ReloadOrders();
            screen_.ShowUnpaidTotal(orders.UnpaidTotal());
            host_.ShowErrorBox(context_.Line(PaymentStore::kNothingToCollectLine));
            return;
        }
        BarScreen::Waiter waiter{employeeId, QString()};
        if (employeeId == NO_ID) {
            waiter = screen_.SelectedWaiter();
            if (waiter.id == NO_ID) {
                host_.ShowErrorBox(context_.Line(BarLines::kNoWaiterLine));
                return;
            }
        } else if (const auto employee = EmployeeStore(baze).LoadEmployee(employeeId)) {
            waiter.fullName = employee->UserName();
        }
        if (!PasswordAccepted(waiter.id, waiter.fullName)) {
            return;
        }
        context_.Activity().SendActivityLine(context_.ActivityText(2) + waiter.fullName +
                                             QStringLiteral(", ") + QString::number(table));
        if (Prompts::Get().Confirm(context_.Line(BarLines::kGrandTotalQuestionLine))) {
            orders.CollectWithGrandTotal(table, waiter.id, order, baze);
            BillPrinting::PrintBill(context_, order, false);
            screen_.AfterPayment();
            return;
        }
        const double collected = orders.PayAllListed(table, waiter.id, baze);
        // The list was reloaded either way: the display follows it.
        screen_.ShowUnpaidTotal(orders.UnpaidTotal());
        if (collected < 0) {
            // Another station collected the listed orders first.
            Prompts::Get().Critical(context_.Line(EChangedException::kChangedLine));
            return;
        }
        host_.ShowMessageLine(context_.Line(BarLines::kCollectedLine) + QLatin1Char(' ') +
                              FormatNumber(context_.Settings().numberFormat, collected));
        screen_.AfterPayment();
    } catch (const UserError& refused) {
        // Nothing left to collect is a refusal, shown in the own box; anything else goes
        // to the default error box.
        if (refused.Line() != PaymentStore::kNothingToCollectLine) {
            throw;
        }
        host_.ShowErrorBox(refused.Text());
    }
}

void BarPayments::ClearPaid() {
    screen_.Orders()->ClearPaid(screen_.SelectedTable(), context_.Database());
    screen_.AfterPayment();
}

}  // namespace corvena
