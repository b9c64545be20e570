/*
 * Lists the bills of a date and time period with their print counters, optionally filtered by a
 * counter minimum, and lets the user open or delete a bill. Each picker, check box or counter
 * change emits FilterChanged. Refresh reads the pickers and the minimum and reloads the list
 * through ReportsStore. A click on a row shows that bill in TfPopUp's order view. Delete removes
 * the current row's bill after a confirmation and reloads.
 */
#include "gui/reports/PrintedBillsScreen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include "core/db/DatabaseError.h"
#include "core/db/EChangedException.h"
#include "core/db/RecordSetModel.h"
#include "core/reports/ReportsStore.h"
#include "core/station/StartingDates.h"
#include "core/station/StationContext.h"
#include "gui/catalogue/TfPopUp.h"
#include "gui/language/GridTitles.h"
#include "gui/language/TFlabel.h"
#include "gui/reports/ExportMenu.h"
#include "gui/reports/ReportFormat.h"
#include "gui/reports/ReportLines.h"
#include "gui/reports/WaitCursor.h"
#include "gui/shell/ColumnView.h"
#include "gui/shell/CommonLines.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/ReadOnlyGrid.h"
#include "gui/shell/ScreenHost.h"

namespace corvena {

PrintedBillsScreen::PrintedBillsScreen(StationContext& context, ScreenHost& host, QWidget* parent)
    : StationScreen(Screen::PrintedBills, parent), context_(context), host_(host) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    dates_.Create(this, "calPrintRacunOd", "calPrintRacunTimeOd", "calPrintRacunDo",
                  "calPrintRacunTimeDo");
    checkPrintBill = new QCheckBox(context_.Line(ReportLines::kPrintedMoreThan), this);
    checkPrintBill->setObjectName(QStringLiteral("checkPrintBill"));
    edPrintPlata = new QSpinBox(this);
    edPrintPlata->setObjectName(QStringLiteral("edPrintPlata"));
    // The counter counts only while the check box is ticked. It starts at 1 and disabled, and
    // Refresh raises 0 or less to 1.
    edPrintPlata->setRange(-1000, 100000);
    edPrintPlata->setValue(1);
    edPrintPlata->setEnabled(false);
    btnDeleteRacun = new QPushButton(context_.Line(CommonLines::kDeleteLine), this);
    btnDeleteRacun->setObjectName(QStringLiteral("btnDeleteRacun"));
    btnExportPrintRacun = new QPushButton(this);
    btnExportPrintRacun->setObjectName(QStringLiteral("btnExportPrintRacun"));
    gridPrintRacun = ReadOnlyGrid(this, QStringLiteral("gridPrintRacun"));
    list_ = new RecordSetModel(this);
    const QString picture = context_.Settings().numberFormat;
    list_->SetFormatter(QStringLiteral("suma"),
                        [picture](const QVariant& v) { return ReportFormat::Amount(v, picture); });
    list_->SetFormatter(QStringLiteral("Date_enter"),
                        [](const QVariant& v) { return ReportFormat::Stamp(v, true); });
    auto* view = new ColumnView(
        {QStringLiteral("bill_Id"), QStringLiteral("pname"), QStringLiteral("Date_enter"),
         QStringLiteral("printCounter"), QStringLiteral("suma")},
        list_, this);
    view->SetBold(1);
    gridPrintRacun->setModel(view);
    // Widths in the view's column order: bill_Id, pname, Date_enter, printCounter, suma.
    const int widths[] = {100, 140, 160, 120, 218};
    for (int i = 0; i < 5; ++i) {
        gridPrintRacun->setColumnWidth(i, widths[i]);
    }
    const auto label = [this](const char* name, int line) {
        return new TFlabel(QString::fromLatin1(name), line, context_.Line(line), this);
    };
    grid->addWidget(label("labPrintRacunOd", ReportLines::kFrom), 0, 0);
    grid->addWidget(dates_.from, 0, 1);
    grid->addWidget(dates_.fromTime, 0, 2);
    grid->addWidget(label("labPrintRacunDo", ReportLines::kTo), 0, 3);
    grid->addWidget(dates_.to, 0, 4);
    grid->addWidget(dates_.toTime, 0, 5);
    grid->addWidget(checkPrintBill, 1, 0, 1, 3);
    grid->addWidget(edPrintPlata, 1, 3);
    grid->addWidget(btnDeleteRacun, 1, 4);
    grid->addWidget(btnExportPrintRacun, 1, 5);
    grid->addWidget(gridPrintRacun, 2, 0, 1, 6);
    grid->setRowStretch(2, 1);

    const auto filter = ErrorGuard::Slot(this, &StationScreen::FilterChanged);
    for (QDateEdit* d : {dates_.from, dates_.to}) {
        connect(d, &QDateEdit::dateChanged, this, filter);
    }
    for (QTimeEdit* t : {dates_.fromTime, dates_.toTime}) {
        connect(t, &QTimeEdit::timeChanged, this, filter);
    }
    connect(edPrintPlata, &QSpinBox::valueChanged, this, filter);
    // Ticking enables the counter before the filter change is emitted.
    connect(checkPrintBill, &QCheckBox::toggled, this,
            ErrorGuard::Slot(this, &PrintedBillsScreen::CounterClicked));
    connect(gridPrintRacun, &QTableView::clicked, this,
            ErrorGuard::Slot([this](const QModelIndex& index) { ShowBill(index.row()); }));
    connect(btnDeleteRacun, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &PrintedBillsScreen::DeleteBill));
    // This grid exports under file name billsList with XML element bill and the default tag 0.
    ExportMenu::Register(context_, btnExportPrintRacun, gridPrintRacun, QStringLiteral("billsList"),
                         QStringLiteral("bill"));
}

void PrintedBillsScreen::ApplyCreationSettings(StationContext&, const StartingDates& dates) {
    // Blocked so that setting the four pickers emits no FilterChanged. The from day is yesterday's
    // start, the to day is today's end, and the times are the report times.
    const QSignalBlocker q1(dates_.from), q2(dates_.to), q3(dates_.fromTime), q4(dates_.toTime);
    dates_.from->setDate(dates.yesterdayStart.date());
    dates_.to->setDate(dates.todayEnd.date());
    dates_.fromTime->setTime(dates.reportTimeFrom);
    dates_.toTime->setTime(dates.reportTimeTo);
}

void PrintedBillsScreen::Opening() {
    ClearInputs(this);
}

void PrintedBillsScreen::CounterClicked() {
    edPrintPlata->setEnabled(checkPrintBill->isChecked());
    emit FilterChanged();
}

void PrintedBillsScreen::Refresh() {
    const WaitCursor wait;
    // The correction is made with signals blocked so it emits no second FilterChanged. Ticked with
    // -5 gives 1 and a minimum of 1; unticked, the minimum is 0 whatever the counter shows.
    if (checkPrintBill->isChecked() && edPrintPlata->value() <= 0) {
        const QSignalBlocker quiet(edPrintPlata);
        edPrintPlata->setValue(1);
    }
    const int minimum = checkPrintBill->isChecked() ? edPrintPlata->value() : 0;
    ReportsStore(context_.Database()).LoadPrintedBills(*list_, dates_.Period(), minimum);
    GridTitles::Apply(gridPrintRacun);
}

void PrintedBillsScreen::ShowBill(int row) {
    // Indexes outside the list's rows are ignored.
    if (row < 0 || row >= list_->rowCount()) {
        return;
    }
    const int billId = list_->Value(row, QStringLiteral("bill_Id")).toInt();
    // Uses the TfPopUp that Instance returns when there is one. Otherwise a local one, parented to
    // this window, lives until ShowOrder's modal exec returns.
    if (TfPopUp* popUp = TfPopUp::Instance()) {
        popUp->ShowOrder(billId);
        return;
    }
    TfPopUp popUp(context_, window());
    popUp.ShowOrder(billId);
}

void PrintedBillsScreen::DeleteBill() {
    // A refusal changes nothing.
    if (!Prompts::Get().Confirm(context_.Line(ReportLines::kConfirmDeleteBill))) {
        return;
    }
    // With no current cell the first row is taken; an empty list or a row past the end ends here.
    const int row =
        gridPrintRacun->currentIndex().isValid() ? gridPrintRacun->currentIndex().row() : 0;
    if (list_->rowCount() == 0 || row >= list_->rowCount()) {
        return;
    }
    const int billId = list_->Value(row, QStringLiteral("bill_Id")).toInt();
    // These two error kinds go to the host's message line and the list is reloaded either way; any
    // other exception leaves before the reload.
    try {
        ReportsStore(context_.Database()).DeleteBill(billId);
    } catch (const EChangedException& e) {
        host_.ShowMessageLine(e.Text());
    } catch (const DatabaseError& e) {
        host_.ShowMessageLine(e.Text());
    }
    Refresh();
}

}  // namespace corvena
