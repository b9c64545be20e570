/*
 * Edits a simple named table described by a NamedRecordKind. The grid lists the rows, a click
 * loads one row into the edits, and Save and Delete write through NamedRecordStore, then refresh
 * the station caches and the list. currentId_ holds NO_ID for a new record or the chosen row's
 * key, and Save uses it to pick insert or update. The row stamp read when a row is chosen is kept
 * in the station cache under kind_.stampName and sent with the save, so a change made meanwhile
 * elsewhere raises EChangedException. The count and bar-code edits exist only when the kind has
 * them, so every use checks for null.
 */
#include "gui/catalogue/CatalogueListPanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "core/catalogue/NamedRecordStore.h"
#include "core/common/NoId.h"
#include "core/common/RowStamp.h"
#include "core/db/EChangedException.h"
#include "core/db/RecordSetModel.h"
#include "core/db/TCache.h"
#include "core/db/Tbaze.h"
#include "core/staff/LoggedInUsers.h"
#include "core/station/StationContext.h"
#include "gui/catalogue/CatalogueCaptions.h"
#include "gui/language/TFlabel.h"
#include "gui/shell/CommonLines.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/ReadOnlyGrid.h"

namespace corvena {

namespace {

using namespace CatalogueCaptions;
using CommonLines::kCloseLine;
using CommonLines::kDeleteLine;
using CommonLines::kSaveLine;
constexpr int kCountLine = CommonLines::kQuantityLine;
constexpr int kWarehouseNameLine = CommonLines::kWarehouseItemLine;

// Kinds with stock get a read-only count edit, a stock note and a count column in the list.
bool IsWarehouse(const NamedRecordKind& kind) {
    return kind.hasStock;
}

}  // namespace

CatalogueListPanel::CatalogueListPanel(StationContext& context, const NamedRecordKind& kind,
                                       const QString& prefix,
                                       std::function<void(const QString&)> showInfo,
                                       std::function<void()> close, QWidget* parent)
    : QFrame(parent),
      context_(context),
      kind_(kind),
      showInfo_(std::move(showInfo)),
      currentId_(NO_ID) {
    setObjectName(QStringLiteral("panel") + prefix);
    resize(kWidth, kHeight);
    // A warehouse kind comes first. Otherwise the table "grupe" takes the category caption and any
    // other table takes the table caption. ReloadList makes the same choice for the column title.
    const int nameLine =
        IsWarehouse(kind)
            ? kWarehouseNameLine
            : (kind.table == QLatin1String("grupe") ? kCategoryNameLine : kTableNameLine);
    auto* nameLabel = new TFlabel(QStringLiteral("labelName%1").arg(prefix), nameLine,
                                  QStringLiteral("Naziv"), this);
    nameLabel->setGeometry(8, 8, 200, 18);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("ed%1Name").arg(prefix));
    nameEdit_->setMaxLength(kind.nameMaxLength);
    nameEdit_->setGeometry(8, 26, 300, 24);
    // y is the next free row. Each optional block moves it down, so the buttons and grid sit under
    // whatever was added. With a bar code and stock, y goes 56 → 104 → 140: buttons at 140, grid
    // at 174 and 210 high. With neither, the buttons are at 56 and the grid at 90.
    int y = 56;
    if (IsWarehouse(kind)) {
        auto* countLabel =
            new TFlabel(QStringLiteral("labelCount"), kCountLine, QStringLiteral("Stanje"), this);
        countLabel->setGeometry(316, 8, 140, 18);
        countEdit_ = new QLineEdit(this);
        countEdit_->setObjectName(QStringLiteral("edMagacinCount"));
        // The count is shown only. Stock quantities are changed on the stock screen, as the note
        // says.
        countEdit_->setEnabled(false);
        countEdit_->setGeometry(316, 26, 140, 24);
    }
    if (!kind.barCodeColumn.isEmpty()) {
        auto* codeLabel = new TFlabel(QStringLiteral("labelBarKod%1").arg(prefix), kBarCodeLine,
                                      QStringLiteral("Bar kod"), this);
        codeLabel->setGeometry(8, y, 200, 18);
        barCodeEdit_ = new QLineEdit(this);
        barCodeEdit_->setObjectName(IsWarehouse(kind) ? QStringLiteral("edMagacinBarKod")
                                                      : QStringLiteral("edStoBarKod"));
        barCodeEdit_->setMaxLength(20);
        barCodeEdit_->setGeometry(8, y + 18, 300, 24);
        y += 48;
    }
    if (IsWarehouse(kind)) {
        auto* note = new TFlabel(QStringLiteral("labelStockNote"), kStockNoteLine,
                                 QStringLiteral("Za ubacivanje novih kolicina u magacin, idite na "
                                                "stanje u magacinu pa enter dugme"),
                                 this);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignCenter);
        note->setGeometry(8, y, 450, 32);
        y += 36;
    }
    // Captures y by reference, so all four buttons take the row y holds when they are made.
    auto button = [&](const QString& what, const QString& caption, int x) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("btn%1%2").arg(prefix, what));
        b->setGeometry(x, y, 108, 26);
        return b;
    };
    save_ = button(QStringLiteral("Save"), QStringLiteral("Snimi"), 8);
    delete_ = button(QStringLiteral("Delete"), QStringLiteral("Obrisi"), 122);
    new_ = button(QStringLiteral("New"), QStringLiteral("Novi"), 236);
    close_ = button(QStringLiteral("Close"), QStringLiteral("Zatvori"), 350);
    y += 34;
    grid_ = ReadOnlyGrid(this, QStringLiteral("grid%1List").arg(prefix));
    grid_->setGeometry(8, y, kWidth - 16, kHeight - y - 8);
    model_ = new RecordSetModel(this);
    grid_->setModel(model_);

    // Exceptions leaving these handlers go to ErrorGuard. Delete relies on this for the store's
    // refusals.
    connect(save_, &QPushButton::clicked, this, ErrorGuard::Slot(this, &CatalogueListPanel::Save));
    connect(delete_, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &CatalogueListPanel::Delete));
    connect(new_, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &CatalogueListPanel::NewRecord));
    // close is captured by copy because the constructor's parameter ends when the constructor
    // returns.
    connect(close_, &QPushButton::clicked, this, ErrorGuard::Slot([close] { close(); }));
    connect(grid_, &QTableView::clicked, this,
            ErrorGuard::Slot([this](const QModelIndex& index) { ChooseRow(index.row()); }));
}

void CatalogueListPanel::ApplyLanguage() {
    // Only the button captions change here. The column titles are set again on every ReloadList.
    save_->setText(context_.Line(kSaveLine));
    delete_->setText(context_.Line(kDeleteLine));
    new_->setText(context_.Line(kNewLine));
    close_->setText(context_.Line(kCloseLine));
}

void CatalogueListPanel::Open() {
    showInfo_(context_.Line(kind_.newInfoLine));
    currentId_ = NO_ID;
    ReloadList();
    // No row is chosen after Open, so Delete and New have nothing to act on.
    delete_->hide();
    new_->hide();
    nameEdit_->clear();
    if (countEdit_ != nullptr) {
        countEdit_->setText(QStringLiteral("0"));
    }
    if (barCodeEdit_ != nullptr) {
        barCodeEdit_->clear();
    }
}

void CatalogueListPanel::ReloadList() {
    // LoadList refills model_, so column indexes are looked up by name afterwards rather than
    // fixed.
    NamedRecordStore(context_.Database(), kind_).LoadList(*model_);
    for (int c = 0; c < model_->columnCount(); ++c) {
        // Only the name column, plus mag_count for stock kinds, stays visible.
        const bool shown =
            c == model_->ColumnOf(kind_.nameColumn) ||
            (IsWarehouse(kind_) && c == model_->ColumnOf(QStringLiteral("mag_count")));
        grid_->setColumnHidden(c, !shown);
    }
    const int nameColumn = model_->ColumnOf(kind_.nameColumn);
    const int nameLine =
        IsWarehouse(kind_)
            ? kWarehouseNameLine
            : (kind_.table == QLatin1String("grupe") ? kCategoryNameLine : kTableNameLine);
    model_->setHeaderData(nameColumn, Qt::Horizontal, context_.Line(nameLine));
    grid_->setColumnWidth(nameColumn, IsWarehouse(kind_) ? 314 : 425);
    if (IsWarehouse(kind_)) {
        const int count = model_->ColumnOf(QStringLiteral("mag_count"));
        model_->setHeaderData(count, Qt::Horizontal, context_.Line(kCountLine));
        grid_->setColumnWidth(count, 106);
    }
}

void CatalogueListPanel::ChooseRow(int row) {
    // The information line changes even when the row is out of range.
    showInfo_(context_.Line(kind_.chosenInfoLine));
    // An invalid click, such as row −1, changes nothing else.
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    currentId_ = model_->KeyAt(row).toInt();
    nameEdit_->setText(model_->Value(row, kind_.nameColumn).toString());
    if (countEdit_ != nullptr) {
        countEdit_->setText(model_->Value(row, QStringLiteral("mag_count")).toString());
    }
    if (barCodeEdit_ != nullptr) {
        barCodeEdit_->setText(model_->Value(row, kind_.barCodeColumn).toString());
    }
    delete_->show();
    new_->show();
    const QVariant stamp = model_->Value(row, QStringLiteral("random"));
    // A NULL stamp is remembered as NO_ID. Save sends back whatever is stored here for an existing
    // row.
    context_.Cache().RememberRowStamp(kind_.stampName, stamp.isNull() ? NO_ID : stamp.toInt());
    grid_->selectRow(row);
    nameEdit_->setFocus();
}

void CatalogueListPanel::NewRecord() {
    showInfo_(context_.Line(kind_.newInfoLine));
    currentId_ = NO_ID;
    nameEdit_->clear();
    if (countEdit_ != nullptr) {
        countEdit_->setText(QStringLiteral("0"));
    }
    if (barCodeEdit_ != nullptr) {
        barCodeEdit_->clear();
    }
    nameEdit_->setFocus();
    delete_->hide();
    new_->hide();
}

void CatalogueListPanel::Save() {
    if (barCodeEdit_ != nullptr) {
        barCodeEdit_->setText(barCodeEdit_->text().trimmed());
    }
    // The trimmed text is written back, so the edit shows exactly what is checked and saved.
    nameEdit_->setText(nameEdit_->text().trimmed());
    if (nameEdit_->text().isEmpty()) {
        Prompts::Get().Error(context_.Line(kind_.requiredLine));
        nameEdit_->setFocus();
        return;
    }
    // A new row starts with a stamp of its own.
    const int stamp = currentId_ == NO_ID ? RandomRowStamp()
                                          : context_.Cache().RememberedRowStamp(kind_.stampName);
    try {
        const int id = NamedRecordStore(context_.Database(), kind_)
                           .Save(currentId_, nameEdit_->text(),
                                 barCodeEdit_ != nullptr ? barCodeEdit_->text() : QString(), stamp,
                                 context_.Users().CurrentUserId());
        AfterWrite();
        // Only a positive id from the store reloads the list and resets to a new record. Otherwise
        // the entered values stay on screen.
        if (id > 0) {
            ReloadList();
            NewRecord();
        }
    } catch (const EChangedException& changed) {
        Prompts::Get().Error(changed.Text());
        // Show the other station's values and stamp.
        const int id = currentId_;
        ReloadList();
        const int row = model_->RowOfKey(id);
        if (row >= 0) {
            ChooseRow(row);
        } else {
            NewRecord();
        }
    } catch (const UserError& error) {
        // Other refusals leave the edits as they are, so the values can be corrected and saved
        // again.
        Prompts::Get().Error(error.Text());
    }
}

void CatalogueListPanel::Delete() {
    // Nothing happens without a chosen row, and the question is asked only when one is chosen.
    if (currentId_ == NO_ID || !Prompts::Get().Confirm(context_.Line(kConfirmDeleteLine))) {
        return;
    }
    // A refusal reaches the default error box.
    NamedRecordStore(context_.Database(), kind_).Delete(currentId_);
    // The caches are refreshed before the list reloads, in both Save and Delete.
    AfterWrite();
    ReloadList();
    NewRecord();
}

void CatalogueListPanel::AfterWrite() {
    // Category boxes, bar-screen buttons and the warehouse lists follow the change.
    context_.Cache().RefreshCaches();
}

}  // namespace corvena
