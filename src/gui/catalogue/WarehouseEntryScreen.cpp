/*
 * Builds the goods-received screen. The left half holds the list of warehouse items, quantity and
 * amount edits, Save, and a grid of current stock. The right half shows the entries of a date
 * period, either one by one or as a summary. List items carry the item id in Qt::UserRole;
 * SelectItem and ItemChosen use it to keep the list and the stock grid pointing at the same item,
 * whether the pick comes from a click or a bar code. SaveEntry checks the two edits, stores the
 * entry with the current time and calls Refresh, which reloads both models.
 */
#include "gui/catalogue/WarehouseEntryScreen.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

#include "core/bar/BarCatalogStore.h"
#include "core/catalogue/WarehouseEntryStore.h"
#include "core/common/Clock.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/db/ChangeStamps.h"
#include "core/db/RecordSetModel.h"
#include "core/db/SqlValue.h"
#include "core/db/TCache.h"
#include "core/station/StartingDates.h"
#include "core/station/StationContext.h"
#include "gui/catalogue/CatalogueCaptions.h"
#include "gui/language/GridTitles.h"
#include "gui/language/TFlabel.h"
#include "gui/main/CacheBindings.h"
#include "gui/reports/ExportMenu.h"
#include "gui/shell/ColumnView.h"
#include "gui/shell/CommonLines.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/ReadOnlyGrid.h"
#include "gui/shell/ScreenHost.h"

namespace corvena {

namespace {

// Language line number of the delete confirmation text.
constexpr int kConfirmDeleteLine = 271;

// Text values keep only their first ten characters before ISO parsing, so a time after the date is
// dropped. The day is shown in the system locale's short format.
QString Day(const QVariant& value) {
    // SQLite gives the day as text, PostgreSQL as a date.
    const QDate day = value.typeId() == QMetaType::QDate
                          ? value.toDate()
                          : QDate::fromString(value.toString().left(10), Qt::ISODate);
    return QLocale::system().toString(day, QLocale::ShortFormat);
}

}  // namespace

WarehouseEntryScreen::WarehouseEntryScreen(StationContext& context, ScreenHost& host,
                                           QWidget* parent)
    : StationScreen(Screen::Warehouse, parent), context_(context), host_(host) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    lbMagacinList = new QListWidget(this);
    lbMagacinList->setObjectName(QStringLiteral("lbMagacinList"));
    // Tooltip text comes from the language lines, like the grid titles.
    lbMagacinList->setToolTip(context_.Line(CatalogueCaptions::kWarehouseListHintLine));
    edMagEnterCol = new QLineEdit(this);
    edMagEnterCol->setObjectName(QStringLiteral("edMagEnterCol"));
    edMagEnterCol->setMaxLength(20);
    edMagEnterAmount = new QLineEdit(this);
    edMagEnterAmount->setObjectName(QStringLiteral("edMagEnterAmount"));
    edMagEnterAmount->setMaxLength(20);
    btnUnesiRobuSave = new QPushButton(QStringLiteral("Snimi"), this);
    btnUnesiRobuSave->setObjectName(QStringLiteral("btnUnesiRobuSave"));
    gridUnosUMagacin = ReadOnlyGrid(this, QStringLiteral("gridUnosUMagacin"));
    stock_ = new RecordSetModel(this);
    // Only the name and count are shown, but the click handler also reads `mag_id` from this
    // model.
    auto* stockView =
        new ColumnView({QStringLiteral("mag_name"), QStringLiteral("mag_count")}, stock_, this);
    stockView->SetBold(0);
    gridUnosUMagacin->setModel(stockView);
    gridUnosUMagacin->setColumnWidth(0, 200);
    gridUnosUMagacin->setColumnWidth(1, 157);
    GridTitles::Set(gridUnosUMagacin, 0, context_.Line(CommonLines::kWarehouseItemLine));
    GridTitles::Set(gridUnosUMagacin, 1, context_.Line(CommonLines::kQuantityLine));

    calEnterFrom = new QDateEdit(this);
    calEnterFrom->setObjectName(QStringLiteral("calEnterFrom"));
    calEnterFrom->setCalendarPopup(true);
    calEnterTo = new QDateEdit(this);
    calEnterTo->setObjectName(QStringLiteral("calEnterTo"));
    calEnterTo->setCalendarPopup(true);
    checkEnter = new QCheckBox(context_.Line(CatalogueCaptions::kSummaryViewLine), this);
    checkEnter->setObjectName(QStringLiteral("checkEnter"));
    gridPregledUnosa = ReadOnlyGrid(this, QStringLiteral("gridPregledUnosa"));
    entries_ = new RecordSetModel(this);
    // Each `date_enter` cell goes through Day before it is displayed.
    entries_->SetFormatter(QStringLiteral("date_enter"), Day);
    auto* entriesView = new ColumnView({QStringLiteral("mag_name"), QStringLiteral("date_enter"),
                                        QStringLiteral("col"), QStringLiteral("amount")},
                                       entries_, this);
    entriesView->SetBold(0);
    gridPregledUnosa->setModel(entriesView);
    gridPregledUnosa->setColumnWidth(0, 130);
    gridPregledUnosa->setColumnWidth(1, 70);
    gridPregledUnosa->setColumnWidth(2, 70);
    gridPregledUnosa->setColumnWidth(3, 90);
    GridTitles::Set(gridPregledUnosa, 0, context_.Line(CommonLines::kWarehouseItemLine));
    GridTitles::Set(gridPregledUnosa, 1, context_.Line(CommonLines::kDateLine));
    GridTitles::Set(gridPregledUnosa, 2, context_.Line(CommonLines::kQuantityLine));
    GridTitles::Set(gridPregledUnosa, 3, context_.Line(CommonLines::kAmountLine));
    btnDeletePregledMagacina = new QPushButton(context_.Line(CommonLines::kDeleteLine), this);
    btnDeletePregledMagacina->setObjectName(QStringLiteral("btnDeletePregledMagacina"));
    btnExportUnosUMagacin = new QPushButton(QStringLiteral("Export"), this);
    btnExportUnosUMagacin->setObjectName(QStringLiteral("btnExportUnosUMagacin"));
    btnExportpregledMagacina = new QPushButton(QStringLiteral("Export"), this);
    btnExportpregledMagacina->setObjectName(QStringLiteral("btnExportpregledMagacina"));

    const auto label = [this](const char* name, int line, const char* caption) {
        return new TFlabel(QString::fromLatin1(name), line, QString::fromLatin1(caption), this);
    };
    // Left half: the new entry and the stock list.
    grid->addWidget(lbMagacinList, 0, 0, 4, 1);
    grid->addWidget(label("labelEnterCol", 1, "Kolicina"), 0, 1);
    grid->addWidget(edMagEnterCol, 0, 2);
    grid->addWidget(label("labelEnterAmount", 3, "Iznos"), 1, 1);
    grid->addWidget(edMagEnterAmount, 1, 2);
    grid->addWidget(btnUnesiRobuSave, 2, 2);
    grid->addWidget(btnExportUnosUMagacin, 3, 2);
    grid->addWidget(gridUnosUMagacin, 4, 0, 1, 3);
    // Right half: the entries of a period.
    grid->addWidget(label("labelEnterFrom", 64, "Od"), 0, 3);
    grid->addWidget(calEnterFrom, 0, 4);
    grid->addWidget(label("labelEnterTo", 65, "Do"), 0, 5);
    grid->addWidget(calEnterTo, 0, 6);
    grid->addWidget(checkEnter, 1, 3, 1, 2);
    grid->addWidget(btnDeletePregledMagacina, 1, 5);
    grid->addWidget(btnExportpregledMagacina, 1, 6);
    grid->addWidget(gridPregledUnosa, 2, 3, 3, 4);
    // Row 4 holds the stock grid and the lower part of the entries grid, and takes the spare
    // height.
    grid->setRowStretch(4, 1);

    // A change to either end of the period refilters.
    for (QDateEdit* date : {calEnterFrom, calEnterTo}) {
        connect(date, &QDateEdit::dateChanged, this,
                ErrorGuard::Slot(this, &StationScreen::FilterChanged));
    }
    connect(checkEnter, &QCheckBox::toggled, this,
            ErrorGuard::Slot(this, &StationScreen::FilterChanged));
    connect(btnUnesiRobuSave, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &WarehouseEntryScreen::SaveEntry));
    connect(btnDeletePregledMagacina, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &WarehouseEntryScreen::DeleteEntry));
    connect(lbMagacinList, &QListWidget::itemClicked, this,
            ErrorGuard::Slot([this](QListWidgetItem*) { ItemChosen(); }));
    // Selects the list item whose id matches the clicked stock row; if no list item has that id,
    // the list selection stays as it was.
    connect(gridUnosUMagacin, &QTableView::clicked, this,
            ErrorGuard::Slot([this](const QModelIndex& index) {
                SelectItem(stock_->Value(index.row(), QStringLiteral("mag_id")).toInt());
                edMagEnterCol->setFocus();
            }));
    // The two exports share a name and category and differ only by the last argument.
    ExportMenu::Register(context_, btnExportpregledMagacina, gridPregledUnosa,
                         QStringLiteral("storageList"), QStringLiteral("storage"), 1);
    ExportMenu::Register(context_, btnExportUnosUMagacin, gridUnosUMagacin,
                         QStringLiteral("storageList"), QStringLiteral("storage"), 0);
}

void WarehouseEntryScreen::ApplyCreationSettings(StationContext&, const StartingDates& dates) {
    // Both blockers stop the two `setDate` calls from emitting FilterChanged twice.
    const QSignalBlocker quietFrom(calEnterFrom);
    const QSignalBlocker quietTo(calEnterTo);
    // The period starts as a single day, today to today.
    calEnterFrom->setDate(dates.now.date());
    calEnterTo->setDate(dates.now.date());
}

void WarehouseEntryScreen::Opening() {
    edMagEnterCol->setText(QStringLiteral("0"));
    edMagEnterAmount->setText(QStringLiteral("0"));
    // The list is filled from the cache only when it is empty and a cache exists.
    if (lbMagacinList->count() == 0 && context_.HasCache()) {
        CacheBindings::Refill(ChangeStamps::kWarehouse, context_.Cache(), this, context_.Texts());
    }
    // The first item is selected when none is, so Save has an item to store against.
    if (lbMagacinList->currentRow() < 0 && lbMagacinList->count() > 0) {
        lbMagacinList->setCurrentRow(0);
    }
}

void WarehouseEntryScreen::Refresh() {
    // The delete button shows only outside the summary view; DeleteEntry checks the same flag
    // again.
    btnDeletePregledMagacina->setVisible(!checkEnter->isChecked());
    WarehouseEntryStore store(context_.Database());
    store.LoadStockList(*stock_);
    store.LoadEntries(*entries_, calEnterFrom->date(), calEnterTo->date(), checkEnter->isChecked());
    GridTitles::Apply(gridUnosUMagacin);
    GridTitles::Apply(gridPregledUnosa);
}

bool WarehouseEntryScreen::BarCode(const QString& code) {
    // Returns false when no item has the code, leaving the caller to handle an unknown code.
    const auto item = BarCatalogStore(context_.Database()).WarehouseItemByBarCode(code);
    if (!item) {
        return false;
    }
    SelectItem(item->id);
    ItemChosen();
    return true;
}

void WarehouseEntryScreen::SelectItem(int magId) {
    // A linear search by the id kept in Qt::UserRole; an unknown id leaves the current row
    // unchanged.
    for (int i = 0; i < lbMagacinList->count(); ++i) {
        if (lbMagacinList->item(i)->data(Qt::UserRole).toInt() == magId) {
            lbMagacinList->setCurrentRow(i);
            return;
        }
    }
}

void WarehouseEntryScreen::ItemChosen() {
    if (QListWidgetItem* item = lbMagacinList->currentItem()) {
        // RowOfKey gives a negative row when the item is not in the stock model, and then the grid
        // selection is left alone.
        const int row = stock_->RowOfKey(item->data(Qt::UserRole));
        if (row >= 0) {
            gridUnosUMagacin->selectRow(row);
        }
    }
    edMagEnterCol->setFocus();
}

void WarehouseEntryScreen::SaveEntry() {
    QListWidgetItem* item = lbMagacinList->currentItem();
    if (item == nullptr) {
        return;
    }
    bool ok = false;
    // Text that cannot be parsed counts as zero, which the next check refuses.
    double quantity = ParseNumber(edMagEnterCol->text().trimmed(), &ok);
    if (!ok) {
        quantity = 0;
    }
    // Written as `!(quantity > 0)` so that zero, negatives and NaN are all refused.
    if (!(quantity > 0)) {
        edMagEnterCol->selectAll();
        edMagEnterCol->setFocus();
        return;
    }
    const double amount = ParseNumber(edMagEnterAmount->text().trimmed(), &ok);
    // An amount of zero is accepted; "-5" or unparsable text puts the cursor back in the amount
    // field.
    if (!ok || amount < 0) {
        edMagEnterAmount->selectAll();
        edMagEnterAmount->setFocus();
        return;
    }
    try {
        WarehouseEntryStore(context_.Database())
            .SaveEntry(item->data(Qt::UserRole).toInt(), quantity, amount, Clock::Now());
    } catch (const UserError& error) {
        host_.ShowErrorBox(error.Text());
        return;
    }
    // Reloads both grids first, then clears the edits to "0" for the next entry.
    Refresh();
    edMagEnterCol->setText(QStringLiteral("0"));
    edMagEnterAmount->setText(QStringLiteral("0"));
    edMagEnterCol->setFocus();
}

void WarehouseEntryScreen::DeleteEntry() {
    // In the summary view no single entry can be deleted, so nothing is asked.
    if (checkEnter->isChecked() || !Prompts::Get().Confirm(context_.Line(kConfirmDeleteLine))) {
        return;
    }
    // A row of -1 (nothing selected) or past the model's end returns without deleting.
    const int row = gridPregledUnosa->currentIndex().row();
    if (row < 0 || row >= entries_->rowCount()) {
        return;
    }
    try {
        // By the entry's key: another entry of the same item, quantity and day stays.
        WarehouseEntryStore(context_.Database())
            .DeleteEntry(entries_->Value(row, QStringLiteral("id")).toInt());
    } catch (const UserError& error) {
        // Deletion errors go to the message line, while save errors open an error box.
        host_.ShowMessageLine(error.Text());
        return;
    }
    Refresh();
}

}  // namespace corvena
