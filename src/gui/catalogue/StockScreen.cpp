/*
 * Builds the stock screen: a filter row, a read-only grid over a RecordSetModel, and a bar chart
 * that starts hidden. The filter row has a combo for an item, a low-stock check with its limit, a
 * sort order and a date for the totals. Every filter widget change goes through ErrorGuard to
 * FilterChanged. Refresh reads the widgets into a StockFilter, has WarehouseEntryStore reload
 * `list_`, applies the grid titles again and rebuilds the chart from that same model, so grid and
 * chart always hold the same rows. ToggleChart shows exactly one of the two at a time.
 */
#include "gui/catalogue/StockScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QPushButton>
#include <QTableView>

#include "core/catalogue/StockFilter.h"
#include "core/catalogue/WarehouseEntryStore.h"
#include "core/db/RecordSetModel.h"
#include "core/station/StartingDates.h"
#include "core/station/StationContext.h"
#include "gui/language/GridTitles.h"
#include "gui/language/TFlabel.h"
#include "gui/reports/ExportMenu.h"
#include "gui/shell/BarChartView.h"
#include "gui/shell/ColumnView.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/IdCombo.h"
#include "gui/shell/ReadOnlyGrid.h"
#include "gui/shell/ScreenHost.h"

namespace corvena {

namespace {

// Language line numbers passed to `context_.Line` for the four column titles, in column order.
constexpr int kByNameLine = 61;
constexpr int kByCountLine = 62;
constexpr int kAverageLine = 261;
constexpr int kTotalLine = 258;

}  // namespace

StockScreen::StockScreen(StationContext& context, ScreenHost& host, QWidget* parent)
    : StationScreen(Screen::Stock, parent), context_(context), host_(host) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    cbStanjeMagacinaList = new QComboBox(this);
    cbStanjeMagacinaList->setObjectName(QStringLiteral("cbStanjeMagacinaList"));
    cbStanjeMagacinaList->setMinimumWidth(180);
    checkStanjeMagcinaCol = new QCheckBox(this);
    checkStanjeMagcinaCol->setObjectName(QStringLiteral("checkStanjeMagcinaCol"));
    edStanjeMagacinaCount = new QDoubleSpinBox(this);
    edStanjeMagacinaCount->setObjectName(QStringLiteral("edStanjeMagacinaCount"));
    edStanjeMagacinaCount->setDecimals(2);
    edStanjeMagacinaCount->setSingleStep(1);
    // A wide range that includes negative values; the field stays disabled until the low-stock
    // check is ticked.
    edStanjeMagacinaCount->setRange(-1.0e9, 1.0e9);
    edStanjeMagacinaCount->setEnabled(false);
    cbStanjeMagacinaSort = new QComboBox(this);
    cbStanjeMagacinaSort->setObjectName(QStringLiteral("cbStanjeMagacinaSort"));
    // The order of these two entries matters: Refresh treats index 1 as sorting by count.
    cbStanjeMagacinaSort->addItems({QStringLiteral("Naziv"), QStringLiteral("Kolicina")});
    dtStanjeMagacinaTotal = new QDateEdit(this);
    dtStanjeMagacinaTotal->setObjectName(QStringLiteral("dtStanjeMagacinaTotal"));
    dtStanjeMagacinaTotal->setCalendarPopup(true);
    btnStanjeMagacinaChart = new QPushButton(QStringLiteral("Grafik"), this);
    btnStanjeMagacinaChart->setObjectName(QStringLiteral("btnStanjeMagacinaChart"));
    btnStanjeMagacinaChart->setToolTip(QStringLiteral("Ukljuci graficki prikaz"));
    btnStanjeUnesiUMagacin = new QPushButton(QStringLiteral("Unesi u magacin"), this);
    btnStanjeUnesiUMagacin->setObjectName(QStringLiteral("btnStanjeUnesiUMagacin"));
    btnExportStanjeMagacina = new QPushButton(QStringLiteral("Export"), this);
    btnExportStanjeMagacina->setObjectName(QStringLiteral("btnExportStanjeMagacina"));

    gridStanjeMagacina = ReadOnlyGrid(this, QStringLiteral("gridStanjeMagacina"));
    list_ = new RecordSetModel(this);
    // Only these four fields are shown, in this order; the column widths and titles below use
    // indexes 0 to 3 in the same order.
    auto* view = new ColumnView({QStringLiteral("mag_name"), QStringLiteral("mag_count"),
                                 QStringLiteral("averageCost"), QStringLiteral("totalAmount")},
                                list_, this);
    view->SetBold(0);
    gridStanjeMagacina->setModel(view);
    gridStanjeMagacina->setColumnWidth(0, 220);
    gridStanjeMagacina->setColumnWidth(1, 120);
    gridStanjeMagacina->setColumnWidth(2, 200);
    gridStanjeMagacina->setColumnWidth(3, 200);
    GridTitles::Set(gridStanjeMagacina, 0, context_.Line(kByNameLine));
    GridTitles::Set(gridStanjeMagacina, 1, context_.Line(kByCountLine));
    GridTitles::Set(gridStanjeMagacina, 2, context_.Line(kAverageLine));
    GridTitles::Set(gridStanjeMagacina, 3, context_.Line(kTotalLine));

    chartSTanjeMagacina = new BarChartView(this);
    chartSTanjeMagacina->setObjectName(QStringLiteral("chartSTanjeMagacina"));
    // Hidden at start so the grid is shown first; ToggleChart swaps the two.
    chartSTanjeMagacina->hide();

    // Makes a TFlabel from an object name, a language line number and a default caption, owned by
    // this screen.
    const auto label = [this](const char* name, int line, const char* caption) {
        return new TFlabel(QString::fromLatin1(name), line, QString::fromLatin1(caption), this);
    };
    grid->addWidget(label("labelStanjeMagacin", 57, "Magacin :"), 0, 0);
    grid->addWidget(cbStanjeMagacinaList, 0, 1);
    grid->addWidget(checkStanjeMagcinaCol, 0, 2);
    grid->addWidget(label("labelStanjeCol", 58, "Prikazi gde su kolicine manje od"), 0, 3);
    grid->addWidget(edStanjeMagacinaCount, 0, 4);
    grid->addWidget(label("labelStanjeSort", 76, "Sortiranje"), 0, 5);
    grid->addWidget(cbStanjeMagacinaSort, 0, 6);
    grid->addWidget(label("labelStanjeTotal", 262, "Racunaj ukupan iznos od"), 1, 0, 1, 2);
    grid->addWidget(dtStanjeMagacinaTotal, 1, 2, 1, 2);
    // The empty column 7 takes the spare width, pushing the three buttons to the right edge.
    grid->setColumnStretch(7, 1);
    grid->addWidget(btnStanjeMagacinaChart, 1, 8);
    grid->addWidget(btnStanjeUnesiUMagacin, 1, 9);
    grid->addWidget(btnExportStanjeMagacina, 1, 10);
    // Grid and chart share the same eleven-column span in rows 2 and 3; both rows stretch, but
    // only one of the two widgets is visible at a time.
    grid->addWidget(gridStanjeMagacina, 2, 0, 1, 11);
    grid->addWidget(chartSTanjeMagacina, 3, 0, 1, 11);
    grid->setRowStretch(2, 1);
    grid->setRowStretch(3, 1);

    connect(cbStanjeMagacinaList, &QComboBox::currentIndexChanged, this,
            ErrorGuard::Slot(this, &StationScreen::FilterChanged));
    connect(cbStanjeMagacinaSort, &QComboBox::currentIndexChanged, this,
            ErrorGuard::Slot(this, &StationScreen::FilterChanged));
    connect(dtStanjeMagacinaTotal, &QDateEdit::dateChanged, this,
            ErrorGuard::Slot(this, &StationScreen::FilterChanged));
    // Refilters on every toggle, because switching the check off must drop the limit just as
    // switching it on must apply it.
    connect(checkStanjeMagcinaCol, &QCheckBox::toggled, this, ErrorGuard::Slot([this](bool on) {
                edStanjeMagacinaCount->setEnabled(on);
                emit FilterChanged();
            }));
    // A new limit refilters only while the check is on; otherwise the value change has no effect
    // until the check is ticked.
    connect(edStanjeMagacinaCount, &QDoubleSpinBox::valueChanged, this,
            ErrorGuard::Slot([this](double) {
                if (checkStanjeMagcinaCol->isChecked()) {
                    emit FilterChanged();
                }
            }));
    connect(btnStanjeMagacinaChart, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &StockScreen::ToggleChart));
    // Opens the warehouse-entry screen through the host rather than building it here.
    connect(btnStanjeUnesiUMagacin, &QPushButton::clicked, this,
            ErrorGuard::Slot([this] { host_.OpenScreen(Screen::Warehouse); }));
    ExportMenu::Register(context_, btnExportStanjeMagacina, gridStanjeMagacina,
                         QStringLiteral("storageItemsList"), QStringLiteral("storage"));
}

void StockScreen::ApplyCreationSettings(StationContext&, const StartingDates& dates) {
    // Blocks `dateChanged` while the starting date is set, so this does not emit FilterChanged;
    // the blocker is released when the method returns.
    const QSignalBlocker quiet(dtStanjeMagacinaTotal);
    dtStanjeMagacinaTotal->setDate(dates.stockTotalFrom.date());
}

void StockScreen::Refresh() {
    StockFilter filter;
    filter.itemId = IdCombo::SelectedId(cbStanjeMagacinaList);
    filter.lowStock = checkStanjeMagcinaCol->isChecked();
    filter.limit = edStanjeMagacinaCount->value();
    // With "Kolicina" (index 1) chosen `byCount` is true; with "Naziv" (index 0) it is false.
    filter.byCount = cbStanjeMagacinaSort->currentIndex() == 1;
    filter.averageFrom = dtStanjeMagacinaTotal->date();
    // The store refills `list_` in place; the grid's ColumnView and the chart both read from it.
    WarehouseEntryStore(context_.Database()).LoadStockStatus(*list_, filter);
    // The titles set in the constructor are applied again once the model has been reloaded.
    GridTitles::Apply(gridStanjeMagacina);
    // Rebuilt even while the chart is hidden, so a later ToggleChart shows current data.
    RebuildChart();
}

void StockScreen::ToggleChart() {
    // The chart's visibility decides the new state, and the grid always gets the opposite.
    const bool showChart = !chartSTanjeMagacina->isVisible();
    chartSTanjeMagacina->setVisible(showChart);
    gridStanjeMagacina->setVisible(!showChart);
}

void StockScreen::RebuildChart() {
    // One bar per item, its height the quantity in stock.
    const int rows = list_->rowCount();
    // Columns are found by name, so a change in the query's column order does not affect the
    // chart.
    const int count = list_->ColumnOf(QStringLiteral("mag_count"));
    const int name = list_->ColumnOf(QStringLiteral("mag_name"));
    QList<qreal> values;
    QStringList names;
    for (int r = 0; r < rows; ++r) {
        values << list_->Value(r, count).toDouble();
        names << list_->Value(r, name).toString();
    }
    // `values` is captured by copy so the bar labels stay valid after this method returns; for
    // example, a quantity of 12.5 is labelled "12.5".
    chartSTanjeMagacina->SetBars(values, std::move(names),
                                 [values](int bar) { return QString::number(values.at(bar)); });
}

}  // namespace corvena
