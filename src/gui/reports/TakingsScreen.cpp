/*
 * Builds the takings report screen. It has a waiter combo, a date and time range, unpaid, paid and
 * all radio buttons, a with-time checkbox and a per-bill checkbox. Refresh turns those widgets
 * into a TakingsFilter, loads list_ through ReportsStore, writes the total of suma and rebuilds
 * the bar chart while the chart is in use. The grid and the chart share one layout cell, and
 * ChartClicked shows one and hides the other. Filter widgets raise FilterChanged through an
 * ErrorGuard-wrapped slot. The time checkbox goes through TimeClicked instead, which also enables
 * or disables the time editors.
 */
#include "gui/reports/TakingsScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "core/db/RecordSetModel.h"
#include "core/reports/ReportsStore.h"
#include "core/reports/TakingsFilter.h"
#include "core/station/StartingDates.h"
#include "core/station/StationContext.h"
#include "gui/language/GridTitles.h"
#include "gui/language/TFlabel.h"
#include "gui/reports/ExportMenu.h"
#include "gui/reports/ReportFormat.h"
#include "gui/reports/ReportLines.h"
#include "gui/reports/WaitCursor.h"
#include "gui/shell/BarChartView.h"
#include "gui/shell/ColumnView.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/IdCombo.h"
#include "gui/shell/ReadOnlyGrid.h"

namespace corvena {

TakingsScreen::TakingsScreen(StationContext& context, ScreenHost& host, QWidget* parent)
    : StationScreen(Screen::Takings, parent), context_(context), host_(host) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    cbPregledPazaraEmployee = new QComboBox(this);
    cbPregledPazaraEmployee->setObjectName(QStringLiteral("cbPregledPazaraEmployee"));
    Tag(cbPregledPazaraEmployee, -1);
    dates_.Create(this, "calPregledPazaraOd", "calPregledPazaraOdTime", "calPregledPazaraDo",
                  "calPregledPazaraDoTime");
    // The lambda makes a radio button whose text is the station line and whose object name is the
    // one given.
    const auto radio = [this](const char* name, int line) {
        auto* button = new QRadioButton(context_.Line(line), this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    rbPregledPazaraNeplaceni = radio("rbPregledPazaraNeplaceni", ReportLines::kUnpaid);
    rbPregledPazaraPlaceni = radio("rbPregledPazaraPlaceni", ReportLines::kPaid);
    rbPregledPazaraSvi = radio("rbPregledPazaraSvi", ReportLines::kAllBills);
    // The buttons share a parent, so Qt makes them mutually exclusive. Starting on the all button
    // matches Refresh's fallback to Paid::All.
    rbPregledPazaraSvi->setChecked(true);
    checkPregledPazaraTime = new QCheckBox(context_.Line(ReportLines::kWithTime), this);
    checkPregledPazaraTime->setObjectName(QStringLiteral("checkPregledPazaraTime"));
    checkPregledPazaraTime->setToolTip(QStringLiteral("Ukljuci i vreme u pretragu"));
    checkPregledPazaraRacuni = new QCheckBox(context_.Line(ReportLines::kWithBills), this);
    checkPregledPazaraRacuni->setObjectName(QStringLiteral("checkPregledPazaraRacuni"));
    btnPregledPazaraChart = new QPushButton(QStringLiteral("Chart"), this);
    btnPregledPazaraChart->setObjectName(QStringLiteral("btnPregledPazaraChart"));
    // The button is checkable, so its checked state, not a click count, decides whether the chart
    // or the grid is shown.
    btnPregledPazaraChart->setCheckable(true);
    btnExportPregledPazara = new QPushButton(this);
    btnExportPregledPazara->setObjectName(QStringLiteral("btnExportPregledPazara"));
    labPazarTotal = new QLabel(this);
    labPazarTotal->setObjectName(QStringLiteral("labPazarTotal"));
    labPazarTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = labPazarTotal->font();
    bold.setBold(true);
    labPazarTotal->setFont(bold);

    gridPregledPazara = ReadOnlyGrid(this, QStringLiteral("gridPregledPazara"));
    list_ = new RecordSetModel(this);
    // The picture is copied into the suma formatter when the screen is built. Refresh adds the
    // bDateEnter formatter later.
    const QString picture = context_.Settings().numberFormat;
    list_->SetFormatter(QStringLiteral("suma"),
                        [picture](const QVariant& v) { return ReportFormat::Amount(v, picture); });
    // Three columns are shown, and the widths below address them by index 0 to 2.
    auto* view = new ColumnView(
        {QStringLiteral("pname"), QStringLiteral("bDateEnter"), QStringLiteral("suma")}, list_,
        this);
    view->SetBold(0);
    gridPregledPazara->setModel(view);
    gridPregledPazara->setColumnWidth(0, 190);
    gridPregledPazara->setColumnWidth(1, 160);
    gridPregledPazara->setColumnWidth(2, 379);
    // The chart starts hidden, so the grid is what the user first sees.
    chartPregledPazara = new BarChartView(this);
    chartPregledPazara->setObjectName(QStringLiteral("chartPregledPazara"));
    chartPregledPazara->hide();

    const auto label = [this](const char* name, int line) {
        return new TFlabel(QString::fromLatin1(name), line, context_.Line(line), this);
    };
    grid->addWidget(label("labPregledPazaraEmployee", ReportLines::kWaiter), 0, 0);
    grid->addWidget(cbPregledPazaraEmployee, 0, 1);
    grid->addWidget(label("labPregledPazaraOd", ReportLines::kFrom), 0, 2);
    grid->addWidget(dates_.from, 0, 3);
    grid->addWidget(dates_.fromTime, 0, 4);
    grid->addWidget(label("labPregledPazaraDo", ReportLines::kTo), 0, 5);
    grid->addWidget(dates_.to, 0, 6);
    grid->addWidget(dates_.toTime, 0, 7);
    grid->addWidget(rbPregledPazaraNeplaceni, 1, 0, 1, 2);
    grid->addWidget(rbPregledPazaraPlaceni, 1, 2, 1, 2);
    grid->addWidget(rbPregledPazaraSvi, 1, 4, 1, 2);
    grid->addWidget(checkPregledPazaraTime, 2, 0, 1, 3);
    grid->addWidget(checkPregledPazaraRacuni, 2, 3, 1, 3);
    grid->addWidget(btnPregledPazaraChart, 2, 6);
    grid->addWidget(btnExportPregledPazara, 2, 7);
    grid->addWidget(label("labPregledPazaraCaption", ReportLines::kTakingsCaption), 3, 0, 1, 8);
    grid->addWidget(gridPregledPazara, 4, 0, 1, 8);
    // The chart occupies the same cell as the grid (row 4, eight columns wide), and ChartClicked
    // keeps only one of them visible.
    grid->addWidget(chartPregledPazara, 4, 0, 1, 8);
    grid->addWidget(label("labPregledPazaraTotal", ReportLines::kTakingsTotal), 5, 5);
    grid->addWidget(labPazarTotal, 5, 6, 1, 2);
    grid->setRowStretch(4, 1);

    const auto filter = ErrorGuard::Slot(this, &StationScreen::FilterChanged);
    connect(cbPregledPazaraEmployee, &QComboBox::currentIndexChanged, this, filter);
    for (QDateEdit* d : {dates_.from, dates_.to}) {
        connect(d, &QDateEdit::dateChanged, this, filter);
    }
    for (QTimeEdit* t : {dates_.fromTime, dates_.toTime}) {
        connect(t, &QTimeEdit::timeChanged, this, filter);
    }
    // The toggled signal fires both for the button turning off and for the one turning on, so a
    // single choice raises FilterChanged twice.
    for (QRadioButton* r : {rbPregledPazaraNeplaceni, rbPregledPazaraPlaceni, rbPregledPazaraSvi}) {
        connect(r, &QRadioButton::toggled, this, filter);
    }
    connect(checkPregledPazaraRacuni, &QCheckBox::toggled, this, filter);
    // The time checkbox uses TimeClicked so that the time editors follow it.
    connect(checkPregledPazaraTime, &QCheckBox::toggled, this,
            ErrorGuard::Slot(this, &TakingsScreen::TimeClicked));
    connect(btnPregledPazaraChart, &QPushButton::toggled, this,
            ErrorGuard::Slot(this, &TakingsScreen::ChartClicked));
    ExportMenu::Register(context_, btnExportPregledPazara, gridPregledPazara,
                         QStringLiteral("profitList"), QStringLiteral("profit"));
    // Running this once makes the time editors start disabled to match the unchecked box. It also
    // raises FilterChanged during construction.
    TimeClicked();
}

void TakingsScreen::ApplyCreationSettings(StationContext&, const StartingDates& dates) {
    // Signals stay blocked while the dates and times are seeded, so seeding raises no
    // FilterChanged. Only the date part of yesterdayStart and todayEnd is used.
    const QSignalBlocker q1(dates_.from), q2(dates_.to), q3(dates_.fromTime), q4(dates_.toTime);
    dates_.from->setDate(dates.yesterdayStart.date());
    dates_.to->setDate(dates.todayEnd.date());
    dates_.fromTime->setTime(dates.reportTimeFrom);
    dates_.toTime->setTime(dates.reportTimeTo);
}

void TakingsScreen::Opening() {
    ClearInputs(this);
}

void TakingsScreen::TimeClicked() {
    emit FilterChanged();
    // The time editors are usable only while the box is ticked. Refresh reads the same box into
    // filter.withTime.
    const bool on = checkPregledPazaraTime->isChecked();
    dates_.fromTime->setEnabled(on);
    dates_.toTime->setEnabled(on);
}

void TakingsScreen::ChartClicked() {
    // The chart is rebuilt from the current rows before it is shown. Hiding it leaves its bars as
    // they were.
    const bool chart = btnPregledPazaraChart->isChecked();
    if (chart) {
        BuildChart();
    }
    chartPregledPazara->setVisible(chart);
    gridPregledPazara->setVisible(!chart);
}

void TakingsScreen::Refresh() {
    const WaitCursor wait;
    TakingsFilter filter;
    filter.employeeId = IdCombo::SelectedId(cbPregledPazaraEmployee);
    // The unpaid button is checked first and the paid button second. When neither is checked, the
    // all button is the one chosen and the filter is Paid::All.
    filter.paid = rbPregledPazaraNeplaceni->isChecked() ? TakingsFilter::Paid::Unpaid
                  : rbPregledPazaraPlaceni->isChecked() ? TakingsFilter::Paid::Paid
                                                        : TakingsFilter::Paid::All;
    filter.withTime = checkPregledPazaraTime->isChecked();
    filter.perBill = checkPregledPazaraRacuni->isChecked();
    // The flag is copied so that the lambda captures a plain bool. The formatter is replaced on
    // every Refresh, so the bDateEnter column follows the current time checkbox.
    const bool withTime = filter.withTime;
    list_->SetFormatter(QStringLiteral("bDateEnter"),
                        [withTime](const QVariant& v) { return ReportFormat::Stamp(v, withTime); });
    ReportsStore(context_.Database()).LoadTakings(*list_, filter, dates_.Period());
    GridTitles::Apply(gridPregledPazara);
    labPazarTotal->setText(ReportsStore::SumMoney(*list_, QStringLiteral("suma"))
                               .Format(context_.Settings().numberFormat));
    // The chart is rebuilt when it is visible or when the button is checked, so it matches the
    // rows just loaded.
    if (chartPregledPazara->isVisible() || btnPregledPazaraChart->isChecked()) {
        BuildChart();
    }
    // Focus moves to the waiter combo only while the screen itself is visible.
    if (isVisible()) {
        cbPregledPazaraEmployee->setFocus();
    }
}

void TakingsScreen::BuildChart() {
    // One bar per row, its height the amount, its label the waiter and the day.
    const int rows = list_->rowCount();
    // labela is read straight from the model, although the grid view does not show it.
    const int suma = list_->ColumnOf(QStringLiteral("suma"));
    const int labela = list_->ColumnOf(QStringLiteral("labela"));
    QList<qreal> values;
    QStringList labels;
    values.reserve(rows);
    labels.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        values << list_->Value(r, suma).toDouble();
        labels << list_->Value(r, labela).toString();
    }
    const QString picture = context_.Settings().numberFormat;
    // values is captured by copy, and labels is moved after the loop has finished with it. For bar
    // 2 the function returns ReportFormat::Amount(values.at(2), picture).
    chartPregledPazara->SetBars(values, std::move(labels), [values, picture](int bar) {
        return ReportFormat::Amount(values.at(bar), picture);
    });
}

}  // namespace corvena
