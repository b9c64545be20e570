/*
 * Builds the sold-items report screen and gathers its filter state into a SoldItemsFilter for
 * ReportsStore. Every combo, date and time change is routed through one ErrorGuard-wrapped slot
 * that raises FilterChanged. The waiter checkbox takes a different path through WaitersClicked.
 * That method enables the waiter combo and adds or removes the fifth sort entry before it raises
 * FilterChanged itself. Refresh reads the widgets, loads the rows into list_ for the chosen
 * period, hides or shows the waiter column and writes the money total. ApplyCreationSettings and
 * Opening set their widgets with signals blocked, so they raise no change signals.
 */
#include "gui/reports/SoldItemsScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "core/common/NoId.h"
#include "core/db/RecordSetModel.h"
#include "core/reports/ReportsStore.h"
#include "core/reports/SoldItemsFilter.h"
#include "core/station/StartingDates.h"
#include "core/station/StationContext.h"
#include "gui/language/GridTitles.h"
#include "gui/language/TFlabel.h"
#include "gui/reports/ExportMenu.h"
#include "gui/reports/ReportFormat.h"
#include "gui/reports/ReportLines.h"
#include "gui/reports/WaitCursor.h"
#include "gui/shell/ColumnView.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/IdCombo.h"
#include "gui/shell/ReadOnlyGrid.h"

namespace corvena {

namespace {
// This is the index of pName in the ColumnView below (stavka 0, kolicina 1, group_name 2, pName
// 3). Refresh hides this column unless the filter is per waiter.
constexpr int kWaiterColumn = 3;
}

SoldItemsScreen::SoldItemsScreen(StationContext& context, QWidget* parent)
    : StationScreen(Screen::Sold, parent), context_(context) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    checkProdatoKonobari = new QCheckBox(context_.Line(ReportLines::kWaiter), this);
    checkProdatoKonobari->setObjectName(QStringLiteral("checkProdatoKonobari"));
    cbProdatoKonobar = new QComboBox(this);
    cbProdatoKonobar->setObjectName(QStringLiteral("cbProdatoKonobar"));
    // The combo stays disabled until the waiter checkbox is ticked, and WaitersClicked switches it
    // on and off.
    cbProdatoKonobar->setEnabled(false);
    Tag(cbProdatoKonobar, -1);
    cbProdatoGrupe = new QComboBox(this);
    cbProdatoGrupe->setObjectName(QStringLiteral("cbProdatoGrupe"));
    Tag(cbProdatoGrupe, -1);
    // This must run before the layout and connect loops below, because they use the from,
    // fromTime, to and toTime editors that it creates.
    dates_.Create(this, "calProdatoOd", "calProdatoOdTime", "calProdatoDo", "calProdatoDoTime");
    cbProdatoSortBy = new QComboBox(this);
    cbProdatoSortBy->setObjectName(QStringLiteral("cbProdatoSortBy"));
    labProdatoTotal = new QLabel(this);
    labProdatoTotal->setObjectName(QStringLiteral("labProdatoTotal"));
    labProdatoTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = labProdatoTotal->font();
    bold.setBold(true);
    labProdatoTotal->setFont(bold);
    btnExportProdato = new QPushButton(this);
    btnExportProdato->setObjectName(QStringLiteral("btnExportProdato"));

    gridProdato = ReadOnlyGrid(this, QStringLiteral("gridProdato"));
    list_ = new RecordSetModel(this);
    // The number picture is copied into the lambda when the screen is built, so a later change to
    // the settings does not reach these formatters.
    const QString picture = context_.Settings().numberFormat;
    const auto amount = [picture](const QVariant& v) { return ReportFormat::Amount(v, picture); };
    list_->SetFormatter(QStringLiteral("soldAmount"), amount);
    list_->SetFormatter(QStringLiteral("menuItemPrice"), amount);
    // The view shows these six model columns in this order. The width table and kWaiterColumn both
    // index into this order.
    auto* view = new ColumnView(
        {QStringLiteral("stavka"), QStringLiteral("kolicina"), QStringLiteral("group_name"),
         QStringLiteral("pName"), QStringLiteral("menuItemPrice"), QStringLiteral("soldAmount")},
        list_, this);
    view->SetBold(0);
    gridProdato->setModel(view);
    // There is one width per view column. The loop bound of 6 must match both this array and the
    // column list.
    const int widths[] = {180, 100, 150, 140, 70, 100};
    for (int i = 0; i < 6; ++i) {
        gridProdato->setColumnWidth(i, widths[i]);
    }

    const auto label = [this](const char* name, int line) {
        return new TFlabel(QString::fromLatin1(name), line, context_.Line(line), this);
    };
    grid->addWidget(checkProdatoKonobari, 0, 0);
    grid->addWidget(cbProdatoKonobar, 0, 1);
    grid->addWidget(label("labProdatoGrupe", ReportLines::kCategories), 0, 2);
    grid->addWidget(cbProdatoGrupe, 0, 3);
    grid->addWidget(label("labProdatoSortBy", ReportLines::kSortBy), 0, 4);
    grid->addWidget(cbProdatoSortBy, 0, 5);
    grid->addWidget(label("labProdatoOd", ReportLines::kFrom), 1, 0);
    grid->addWidget(dates_.from, 1, 1);
    grid->addWidget(dates_.fromTime, 1, 2);
    grid->addWidget(label("labProdatoDo", ReportLines::kTo), 1, 3);
    grid->addWidget(dates_.to, 1, 4);
    grid->addWidget(dates_.toTime, 1, 5);
    grid->addWidget(btnExportProdato, 1, 6);
    // The caption and the grid span all seven layout columns (0 to 6), and row 3 takes the spare
    // height through setRowStretch.
    grid->addWidget(label("labProdatoCaption", ReportLines::kSoldCaption), 2, 0, 1, 7);
    grid->addWidget(gridProdato, 3, 0, 1, 7);
    grid->addWidget(label("labProdatoTotalCaption", ReportLines::kSoldTotal), 4, 4);
    grid->addWidget(labProdatoTotal, 4, 5, 1, 2);
    grid->setRowStretch(3, 1);

    // All the filter widgets share one wrapped slot, so any change to a combo index, date or time
    // raises FilterChanged.
    const auto filter = ErrorGuard::Slot(this, &StationScreen::FilterChanged);
    for (QComboBox* box : {cbProdatoKonobar, cbProdatoGrupe, cbProdatoSortBy}) {
        connect(box, &QComboBox::currentIndexChanged, this, filter);
    }
    for (QDateEdit* d : {dates_.from, dates_.to}) {
        connect(d, &QDateEdit::dateChanged, this, filter);
    }
    for (QTimeEdit* t : {dates_.fromTime, dates_.toTime}) {
        connect(t, &QTimeEdit::timeChanged, this, filter);
    }
    // The checkbox does not use the shared slot, because WaitersClicked must first update the
    // waiter combo and the sort entries.
    connect(checkProdatoKonobari, &QCheckBox::toggled, this,
            ErrorGuard::Slot(this, &SoldItemsScreen::WaitersClicked));
    ExportMenu::Register(context_, btnExportProdato, gridProdato, QStringLiteral("soldItemsList"),
                         QStringLiteral("sold"));
    // This fills the four base sort entries. A new QCheckBox starts unchecked, so the waiter entry
    // is not added yet.
    UpdateSortEntries();
}

void SoldItemsScreen::ApplyCreationSettings(StationContext&, const StartingDates& dates) {
    // Each blocker suppresses the change signals of one editor until the end of this scope, so
    // setting the four values raises no FilterChanged. Only the date part of yesterdayStart and
    // todayEnd is used, and the times come from the settings.
    const QSignalBlocker q1(dates_.from), q2(dates_.to), q3(dates_.fromTime), q4(dates_.toTime);
    dates_.from->setDate(dates.yesterdayStart.date());
    dates_.to->setDate(dates.todayEnd.date());
    dates_.fromTime->setTime(dates.reportTimeFrom);
    dates_.toTime->setTime(dates.reportTimeTo);
}

void SoldItemsScreen::Opening() {
    ClearInputs(this);
    // QSignalBlocker restores the previous blocked state, so this nests with the blocker inside
    // UpdateSortEntries. Resetting the index to 0 then emits no currentIndexChanged.
    const QSignalBlocker quiet(cbProdatoSortBy);
    UpdateSortEntries();
    cbProdatoSortBy->setCurrentIndex(0);
}

void SoldItemsScreen::UpdateSortEntries() {
    const QSignalBlocker quiet(cbProdatoSortBy);
    // The base entries are added only while the combo is empty, so later calls only add or remove
    // entry 4.
    if (cbProdatoSortBy->count() == 0) {
        for (const int line : ReportLines::kSortEntries) {
            cbProdatoSortBy->addItem(context_.Line(line));
        }
    }
    // The count checks make repeat calls harmless. A ticked box with 4 entries gains entry 4, an
    // unticked box with 5 entries loses it, and any other count is left alone.
    if (checkProdatoKonobari->isChecked() && cbProdatoSortBy->count() == 4) {
        cbProdatoSortBy->addItem(context_.Line(ReportLines::kSortByWaiter));
    } else if (!checkProdatoKonobari->isChecked() && cbProdatoSortBy->count() == 5) {
        // The current index must be read before removeItem, because removing the current item
        // changes it.
        const bool wasChosen = cbProdatoSortBy->currentIndex() == 4;
        cbProdatoSortBy->removeItem(4);
        // The waiter sort went with its entry: nothing is chosen, the list is unsorted.
        if (wasChosen) {
            cbProdatoSortBy->setCurrentIndex(-1);
        }
    }
}

void SoldItemsScreen::WaitersClicked() {
    const bool on = checkProdatoKonobari->isChecked();
    cbProdatoKonobar->setEnabled(on);
    if (!on && cbProdatoKonobar->count() > 0) {
        cbProdatoKonobar->setCurrentIndex(0);
    }
    // The sort entries are brought in line with the checkbox before FilterChanged is raised, so
    // the sort index is already settled.
    UpdateSortEntries();
    emit FilterChanged();
}

void SoldItemsScreen::Refresh() {
    const WaitCursor wait;
    SoldItemsFilter filter;
    filter.waiterChecked = checkProdatoKonobari->isChecked();
    filter.employeeId = IdCombo::SelectedId(cbProdatoKonobar);
    filter.categoryId = IdCombo::SelectedId(cbProdatoGrupe);
    // The sort is the plain combo index, and it is -1 after the chosen waiter entry has been
    // removed.
    filter.sort = cbProdatoSortBy->currentIndex();
    // This loads the rows into list_ in place, for the date and time period built from dates_.
    ReportsStore(context_.Database()).LoadSoldItems(*list_, filter, dates_.Period());
    GridTitles::Apply(gridProdato);
    // The pName column is visible only when filter.PerWaiter() is true.
    gridProdato->setColumnHidden(kWaiterColumn, !filter.PerWaiter());
    // The total sums soldAmount over the rows just loaded and formats it with the current number
    // picture.
    labProdatoTotal->setText(ReportsStore::SumMoney(*list_, QStringLiteral("soldAmount"))
                                 .Format(context_.Settings().numberFormat));
}

}  // namespace corvena
