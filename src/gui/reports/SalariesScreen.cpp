/*
 * The screen has two halves. The left records a payment to an employee over a date range and lists
 * the payments for the chosen employee and range. The right lists salaries in one of three modes:
 * percentage salaries and sales per employee, both over the right-hand range, or fixed salaries,
 * which take no dates. Every radio, date and employee change emits FilterChanged, and Refresh
 * reloads both grids. SavePayment checks the employee and amount, adds the payment, reloads and
 * resets the amount to 0.
 */
#include "gui/reports/SalariesScreen.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "core/common/DayBounds.h"
#include "core/common/NoId.h"
#include "core/common/UserError.h"
#include "core/db/RecordSetModel.h"
#include "core/reports/ReportPeriod.h"
#include "core/staff/LoggedInUsers.h"
#include "core/staff/SalaryStore.h"
#include "core/station/StartingDates.h"
#include "core/station/StationContext.h"
#include "gui/language/GridTitles.h"
#include "gui/language/TFlabel.h"
#include "gui/reports/ExportMenu.h"
#include "gui/reports/ReportFormat.h"
#include "gui/reports/ReportLines.h"
#include "gui/reports/WaitCursor.h"
#include "gui/shell/ColumnView.h"
#include "gui/shell/CommonLines.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/IdCombo.h"
#include "gui/shell/ReadOnlyGrid.h"
#include "gui/shell/ScreenHost.h"

namespace corvena {

namespace {

// Date-only picker with a calendar popup; this screen works on whole days, so it makes no time
// pickers.
QDateEdit* DateEdit(QWidget* parent, const char* name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    return edit;
}

// Times are dropped: DayStart and DayEnd widen the from date to its day's start and the to date to
// its day's end. Picking the 3rd to the 5th covers all three days.
ReportPeriod WholeDays(const QDateEdit* from, const QDateEdit* to) {
    return ReportPeriod(DayStart(QDateTime(from->date(), QTime(0, 0))),
                        DayEnd(QDateTime(to->date(), QTime(0, 0))));
}

}  // namespace

SalariesScreen::SalariesScreen(StationContext& context, ScreenHost& host, QWidget* parent)
    : StationScreen(Screen::Salaries, parent), context_(context), host_(host) {
    // Each label is a TFlabel that keeps its text line, owned by the given panel.
    const auto label = [this](QWidget* owner, const char* name, int line) {
        return new TFlabel(QString::fromLatin1(name), line, context_.Line(line), owner);
    };
    // Amount columns in both grids use the station's number format picture.
    const QString picture = context_.Settings().numberFormat;
    const auto amount = [picture](const QVariant& v) { return ReportFormat::Amount(v, picture); };
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    // Left: the payments.
    panPlataLeftTop = new QFrame(this);
    panPlataLeftTop->setObjectName(QStringLiteral("panPlataLeftTop"));
    auto* left = new QGridLayout(panPlataLeftTop);
    cbPlataRadnik = new QComboBox(panPlataLeftTop);
    cbPlataRadnik->setObjectName(QStringLiteral("cbPlataRadnik"));
    Tag(cbPlataRadnik, -1);
    edPlataIznos = new QLineEdit(panPlataLeftTop);
    edPlataIznos->setObjectName(QStringLiteral("edPlataIznos"));
    Tag(edPlataIznos, -2);
    datePlataRadnikOd = DateEdit(panPlataLeftTop, "datePlataRadnikOd");
    datePlataRadnikDo = DateEdit(panPlataLeftTop, "datePlataRadnikDo");
    btnPlataSave = new QPushButton(context_.Line(CommonLines::kSaveLine), panPlataLeftTop);
    btnPlataSave->setObjectName(QStringLiteral("btnPlataSave"));
    btnExportPlataLeft = new QPushButton(panPlataLeftTop);
    btnExportPlataLeft->setObjectName(QStringLiteral("btnExportPlataLeft"));
    left->addWidget(label(panPlataLeftTop, "labPlataRadnik", ReportLines::kWaiter), 0, 0);
    left->addWidget(cbPlataRadnik, 0, 1);
    left->addWidget(label(panPlataLeftTop, "labPlataIznos", CommonLines::kAmountLine), 1, 0);
    left->addWidget(edPlataIznos, 1, 1);
    left->addWidget(label(panPlataLeftTop, "labPlataRadnikOd", ReportLines::kFrom), 2, 0);
    left->addWidget(datePlataRadnikOd, 2, 1);
    left->addWidget(label(panPlataLeftTop, "labPlataRadnikDo", ReportLines::kTo), 3, 0);
    left->addWidget(datePlataRadnikDo, 3, 1);
    left->addWidget(btnPlataSave, 4, 0);
    left->addWidget(btnExportPlataLeft, 4, 1);
    left->addWidget(label(panPlataLeftTop, "Flabel53", ReportLines::kPaymentsCaption), 5, 0, 1, 2);
    gridZadnjaPlata = ReadOnlyGrid(this, QStringLiteral("gridZadnjaPlata"));
    payments_ = new RecordSetModel(this);
    payments_->SetFormatter(QStringLiteral("ammount"), amount);
    // Payment periods show the date alone; amounts keep the money format.
    const auto day = [](const QVariant& v) { return ReportFormat::Stamp(v, false); };
    payments_->SetFormatter(QStringLiteral("date_from"), day);
    payments_->SetFormatter(QStringLiteral("date_to"), day);
    auto* paymentsView = new ColumnView({QStringLiteral("imeRadnika"), QStringLiteral("date_from"),
                                         QStringLiteral("date_to"), QStringLiteral("ammount")},
                                        payments_, this);
    paymentsView->SetBold(0);
    gridZadnjaPlata->setModel(paymentsView);
    // Widths for imeRadnika, date_from, date_to and ammount.
    const int leftWidths[] = {115, 80, 80, 180};
    for (int i = 0; i < 4; ++i) {
        gridZadnjaPlata->setColumnWidth(i, leftWidths[i]);
    }

    // Right: the salaries of the period.
    panPlataRightTop = new QFrame(this);
    panPlataRightTop->setObjectName(QStringLiteral("panPlataRightTop"));
    auto* right = new QGridLayout(panPlataRightTop);
    const auto radio = [this](const char* name, int line) {
        auto* button = new QRadioButton(context_.Line(line), panPlataRightTop);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    rbPlataProcenatList = radio("rbPlataProcenatList", ReportLines::kPercentage);
    rbPlataList = radio("rbPlataList", ReportLines::kFixed);
    rbPlataProdaja = radio("rbPlataProdaja", ReportLines::kSalesPerEmployee);
    // Fixed salaries are the starting mode; Opening returns to it.
    rbPlataList->setChecked(true);
    datePlataOd = DateEdit(panPlataRightTop, "datePlataOd");
    datePlataDo = DateEdit(panPlataRightTop, "datePlataDo");
    Label54 = label(panPlataRightTop, "Label54", ReportLines::kSalaryCaption);
    btnExportPlataRight = new QPushButton(panPlataRightTop);
    btnExportPlataRight->setObjectName(QStringLiteral("btnExportPlataRight"));
    right->addWidget(rbPlataProcenatList, 0, 0, 1, 2);
    right->addWidget(rbPlataList, 1, 0, 1, 2);
    right->addWidget(rbPlataProdaja, 2, 0, 1, 2);
    right->addWidget(label(panPlataRightTop, "labPlataOd", ReportLines::kFrom), 3, 0);
    right->addWidget(datePlataOd, 3, 1);
    right->addWidget(label(panPlataRightTop, "labPlataDo", ReportLines::kTo), 4, 0);
    right->addWidget(datePlataDo, 4, 1);
    right->addWidget(Label54, 5, 0);
    right->addWidget(btnExportPlataRight, 5, 1);
    gridPlataList = ReadOnlyGrid(this, QStringLiteral("gridPlataList"));
    salaries_ = new RecordSetModel(this);
    salaries_->SetFormatter(QStringLiteral("prodatoSuma"), amount);
    auto* salariesView =
        new ColumnView({QStringLiteral("name"), QStringLiteral("prodatoSuma")}, salaries_, this);
    salariesView->SetBold(0);
    gridPlataList->setModel(salariesView);
    gridPlataList->setColumnWidth(0, 110);
    gridPlataList->setColumnWidth(1, 150);

    layout->addWidget(panPlataLeftTop, 0, 0);
    layout->addWidget(gridZadnjaPlata, 1, 0);
    layout->addWidget(panPlataRightTop, 0, 1);
    layout->addWidget(gridPlataList, 1, 1);
    layout->setRowStretch(1, 1);

    const auto filter = ErrorGuard::Slot(this, &StationScreen::FilterChanged);
    for (QRadioButton* r : {rbPlataProcenatList, rbPlataList}) {
        connect(r, &QRadioButton::toggled, this, filter);
    }
    // Label54 is hidden while the sales mode is on, and the filter change is emitted afterwards.
    connect(rbPlataProdaja, &QRadioButton::toggled, this, ErrorGuard::Slot([this] {
                Label54->setVisible(!rbPlataProdaja->isChecked());
                emit FilterChanged();
            }));
    // All four dates emit FilterChanged, and Refresh reloads both grids whichever side changed.
    for (QDateEdit* d : {datePlataOd, datePlataDo, datePlataRadnikOd, datePlataRadnikDo}) {
        connect(d, &QDateEdit::dateChanged, this, filter);
    }
    connect(cbPlataRadnik, &QComboBox::currentIndexChanged, this, filter);
    connect(btnPlataSave, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &SalariesScreen::SavePayment));
    // Both grids export as paymentsList with element payments. Their tags, 1 for the payments grid
    // and 0 for the salaries grid, let LastTag tell which button was pressed last.
    ExportMenu::Register(context_, btnExportPlataLeft, gridZadnjaPlata,
                         QStringLiteral("paymentsList"), QStringLiteral("payments"), 1);
    ExportMenu::Register(context_, btnExportPlataRight, gridPlataList,
                         QStringLiteral("paymentsList"), QStringLiteral("payments"), 0);
}

void SalariesScreen::ApplyCreationSettings(StationContext&, const StartingDates& dates) {
    // Blocked so the four dates are set without FilterChanged. The salary and payment ranges come
    // from separate starting dates.
    const QSignalBlocker q1(datePlataOd), q2(datePlataDo), q3(datePlataRadnikOd),
        q4(datePlataRadnikDo);
    datePlataOd->setDate(dates.salaryFrom.date());
    datePlataDo->setDate(dates.salaryTo.date());
    datePlataRadnikOd->setDate(dates.paymentFrom.date());
    datePlataRadnikDo->setDate(dates.paymentTo.date());
}

void SalariesScreen::Opening() {
    // Only rbPlataList's own signal is blocked while the mode is reset; both panels then go
    // through ClearInputs.
    const QSignalBlocker quiet(rbPlataList);
    rbPlataList->setChecked(true);
    ClearInputs(panPlataLeftTop);
    ClearInputs(panPlataRightTop);
}

void SalariesScreen::Refresh() {
    const WaitCursor wait;
    SalaryStore store(context_.Database());
    // The mode picks which query fills the salaries model; fixed salaries ignore the right-hand
    // dates.
    if (rbPlataProcenatList->isChecked()) {
        store.LoadPercentageSalaries(*salaries_, WholeDays(datePlataOd, datePlataDo));
    } else if (rbPlataProdaja->isChecked()) {
        store.LoadSales(*salaries_, WholeDays(datePlataOd, datePlataDo));
    } else {
        store.LoadFixedSalaries(*salaries_);
    }
    // Payments are always reloaded for the selected employee id, which may be NO_ID, over the
    // left-hand whole days.
    store.LoadPayments(*payments_, IdCombo::SelectedId(cbPlataRadnik),
                       WholeDays(datePlataRadnikOd, datePlataRadnikDo));
    GridTitles::Apply(gridPlataList);
    GridTitles::Apply(gridZadnjaPlata);
}

void SalariesScreen::SavePayment() {
    // An empty employee list saves nothing and shows nothing.
    if (cbPlataRadnik->count() == 0) {
        return;
    }
    const int employee = IdCombo::SelectedId(cbPlataRadnik);
    // NO_ID is refused with the all-employees line, because a payment needs one employee.
    if (employee == NO_ID) {
        host_.ShowErrorBox(context_.Line(SalaryStore::kAllEmployeesLine));
        return;
    }
    SalaryStore store(context_.Database());
    double amount = 0;
    // When ParseAmount throws, the error box shows the UserError text and nothing is saved.
    try {
        amount = store.ParseAmount(edPlataIznos->text());
    } catch (const UserError& e) {
        host_.ShowErrorBox(e.Text());
        return;
    }
    // Passes the to date before the from date, then the current user's id.
    store.AddPayment(employee, amount, datePlataRadnikDo->date(), datePlataRadnikOd->date(),
                     context_.Users().CurrentUserId());
    // Reloads first so the new payment shows. The amount resets to "0" only after AddPayment
    // returns, so if AddPayment throws, the typed amount stays.
    Refresh();
    edPlataIznos->setText(QStringLiteral("0"));
}

}  // namespace corvena
