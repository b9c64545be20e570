/*
 * Edits menu items. The top panel holds one item's category, name, price, bar code, printer,
 * picture and recipe of warehouse items with quantities. The grid below lists the items, filtered
 * by the category box. ChooseItem fills the panel from a list row and loads its recipe into
 * recipe_. SaveItem sends the panel and all recipe lines to MenuItemStore in one call. currentId_
 * tells a new item from an existing one, and the row stamp remembered under kStampName lets the
 * store detect a change saved meanwhile by another station. After a successful save or delete, the
 * host is asked to open this screen again.
 */
#include "gui/catalogue/MenuItemScreen.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>

#include "core/catalogue/CatalogueLines.h"
#include "core/catalogue/MenuItemStore.h"
#include "core/catalogue/MenuPictureFolder.h"
#include "core/catalogue/TStringGridItems.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/db/EChangedException.h"
#include "core/db/RecordSetModel.h"
#include "core/db/TCache.h"
#include "core/staff/LoggedInUsers.h"
#include "core/station/StationContext.h"
#include "gui/bills/BillPrinting.h"
#include "gui/catalogue/CatalogueCaptions.h"
#include "gui/language/GridTitles.h"
#include "gui/language/TFlabel.h"
#include "gui/reports/ExportMenu.h"
#include "gui/shell/ColumnView.h"
#include "gui/shell/CommonLines.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/IdCombo.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/ReadOnlyGrid.h"
#include "gui/shell/ScreenHost.h"

namespace corvena {

namespace {

// The key under which the chosen item's row stamp is kept in the station cache.
const QString kStampName = QStringLiteral("MENU");
constexpr int kEditTitleLine = 164;
constexpr int kListCaptionLine = 221;
constexpr int kQuantityNotNumberLine = 133;
constexpr int kConfirmDeleteLine = 271;

// When no entry carries the value, the box keeps its previous selection.
void SelectData(QComboBox* box, const QVariant& value) {
    const int index = box->findData(value);
    if (index >= 0) {
        box->setCurrentIndex(index);
    }
}

}  // namespace

MenuItemScreen::MenuItemScreen(StationContext& context, ScreenHost& host, QWidget* parent)
    : StationScreen(Screen::MenuItems, parent), context_(context), host_(host), currentId_(NO_ID) {
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    panMenuTop = new QFrame(this);
    panMenuTop->setObjectName(QStringLiteral("panMenuTop"));
    auto* top = new QGridLayout(panMenuTop);
    const auto label = [this](const char* name, int line, const char* caption) {
        return new TFlabel(QString::fromLatin1(name), line, QString::fromLatin1(caption),
                           panMenuTop);
    };
    const auto edit = [this](const char* name, int tag) {
        auto* e = new QLineEdit(panMenuTop);
        e->setObjectName(QString::fromLatin1(name));
        // Every edit made through this helper is limited to 20 characters, including name and
        // price.
        e->setMaxLength(20);
        Tag(e, tag);
        return e;
    };
    cbMenuGroupId = new QComboBox(panMenuTop);
    cbMenuGroupId->setObjectName(QStringLiteral("cbMenuGroupId"));
    edMenuName = edit("edMenuName", -1);
    edMenuPrice = edit("edMenuPrice", -2);
    edMenuBarKod = edit("edMenuBarKod", -2);
    cbPrinterMenu = new QComboBox(panMenuTop);
    cbPrinterMenu->setObjectName(QStringLiteral("cbPrinterMenu"));
    cbMenuPicture = new QComboBox(panMenuTop);
    cbMenuPicture->setObjectName(QStringLiteral("cbMenuPicture"));
    menuPictureView = new QLabel(panMenuTop);
    menuPictureView->setObjectName(QStringLiteral("menuPictureView"));
    // Any picture is stretched to this small fixed preview.
    menuPictureView->setFixedSize(33, 25);
    menuPictureView->setScaledContents(true);
    cbMenuMagacinId = new QComboBox(panMenuTop);
    cbMenuMagacinId->setObjectName(QStringLiteral("cbMenuMagacinId"));
    edMenuCol = edit("edMenuCol", -2);
    btnMenuAdd = new QPushButton(QStringLiteral("+"), panMenuTop);
    btnMenuAdd->setObjectName(QStringLiteral("btnMenuAdd"));
    // recipe_ is the recipe grid's model. Its id column stays hidden and only name and quantity
    // show.
    recipe_ = new TStringGridItems(this);
    recipe_->SetTitles(context_.Line(CatalogueLines::kName),
                       context_.Line(CatalogueLines::kQuantity));
    gridMenuItems = new QTableView(panMenuTop);
    gridMenuItems->setObjectName(QStringLiteral("gridMenuItems"));
    gridMenuItems->setModel(recipe_);
    gridMenuItems->setColumnHidden(TStringGridItems::kIdColumn, true);
    gridMenuItems->setColumnWidth(TStringGridItems::kNameColumn, 160);
    gridMenuItems->setColumnWidth(TStringGridItems::kQuantityColumn, 70);
    gridMenuItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid is not edited in place. A click lowers an ingredient instead, handled below.
    gridMenuItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridMenuItems->verticalHeader()->hide();
    gridMenuItems->verticalHeader()->setDefaultSectionSize(16);
    gridMenuItems->setCursor(Qt::PointingHandCursor);
    gridMenuItems->setToolTip(context_.Line(CatalogueCaptions::kRecipeHintLine));
    btnMenuSave = new QPushButton(context_.Line(CommonLines::kSaveLine), panMenuTop);
    btnMenuSave->setObjectName(QStringLiteral("btnMenuSave"));
    btnMenuDelete = new QPushButton(context_.Line(CommonLines::kDeleteLine), panMenuTop);
    btnMenuDelete->setObjectName(QStringLiteral("btnMenuDelete"));
    btnExportMenu = new QPushButton(context_.Line(CommonLines::kExportLine), panMenuTop);
    btnExportMenu->setObjectName(QStringLiteral("btnExportMenu"));

    top->addWidget(label("labelMenuGroup", 80, "Grupa"), 0, 0);
    top->addWidget(cbMenuGroupId, 0, 1);
    top->addWidget(label("labelMenuName", 88, "Naziv"), 1, 0);
    top->addWidget(edMenuName, 1, 1);
    top->addWidget(label("labelMenuPrice", 183, "Cena"), 2, 0);
    top->addWidget(edMenuPrice, 2, 1);
    top->addWidget(label("labelMenuBarKod", 263, "Bar kod"), 3, 0);
    top->addWidget(edMenuBarKod, 3, 1);
    top->addWidget(label("labelMenuPrinter", 275, "Printer"), 4, 0);
    top->addWidget(cbPrinterMenu, 4, 1);
    top->addWidget(label("labelMenuPicture", 279, "Picture"), 5, 0);
    top->addWidget(cbMenuPicture, 5, 1);
    top->addWidget(menuPictureView, 5, 2);
    top->addWidget(label("labelMenuMagacin", 57, "Magacin"), 0, 3);
    top->addWidget(cbMenuMagacinId, 0, 4);
    top->addWidget(label("labelMenuCol", 1, "Kolicina"), 1, 3);
    top->addWidget(edMenuCol, 1, 4);
    top->addWidget(btnMenuAdd, 1, 5);
    top->addWidget(gridMenuItems, 2, 3, 4, 3);
    top->addWidget(btnMenuSave, 6, 1);
    top->addWidget(btnMenuDelete, 6, 2);
    top->addWidget(btnExportMenu, 6, 4);

    labeMenuTopList = new QLabel(this);
    labeMenuTopList->setObjectName(QStringLiteral("labeMenuTopList"));
    gridMenuList = ReadOnlyGrid(this, QStringLiteral("gridMenuList"));
    list_ = new RecordSetModel(this);
    // The view shows only these three columns of list_, in this order. Widths and titles below use
    // the view's indexes, not list_'s.
    auto* view = new ColumnView(
        {QStringLiteral("menu_name"), QStringLiteral("price"), QStringLiteral("group_name")}, list_,
        this);
    view->SetBold(0);
    gridMenuList->setModel(view);
    gridMenuList->setColumnWidth(0, 300);
    gridMenuList->setColumnWidth(1, 120);
    gridMenuList->setColumnWidth(2, 310);
    GridTitles::Set(gridMenuList, 0, context_.Line(CommonLines::kNameLine));
    GridTitles::Set(gridMenuList, 1, context_.Line(CommonLines::kPriceLine));
    GridTitles::Set(gridMenuList, 2, context_.Line(CommonLines::kCategoryLine));
    outer->addWidget(panMenuTop, 0, 0);
    outer->addWidget(labeMenuTopList, 1, 0);
    outer->addWidget(gridMenuList, 2, 0);
    outer->setRowStretch(2, 1);

    // Each category change filters the list again. ChooseItem blocks this signal while it sets the
    // box.
    connect(cbMenuGroupId, &QComboBox::currentIndexChanged, this,
            ErrorGuard::Slot(this, &StationScreen::FilterChanged));
    connect(gridMenuList, &QTableView::clicked, this,
            ErrorGuard::Slot([this](const QModelIndex& index) { ChooseItem(index.row()); }));
    connect(btnMenuAdd, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &MenuItemScreen::AddRecipeLine));
    connect(edMenuCol, &QLineEdit::returnPressed, this,
            ErrorGuard::Slot(this, &MenuItemScreen::AddRecipeLine));
    connect(gridMenuItems, &QTableView::clicked, this,
            ErrorGuard::Slot([this](const QModelIndex& index) {
                // Grid rows count the header as row 0.
                recipe_->DecreaseIngredient(index.row() + 1, 1);
            }));
    connect(btnMenuSave, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &MenuItemScreen::SaveItem));
    connect(btnMenuDelete, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &MenuItemScreen::DeleteItem));
    // Picking a picture updates the preview at once.
    connect(cbMenuPicture, &QComboBox::currentIndexChanged, this,
            ErrorGuard::Slot([this](int) { ShowPicture(); }));
    // The list's caption, when a category filters it, is the proposed document title.
    ExportMenu::Register(
        context_, btnExportMenu, gridMenuList, QStringLiteral("menuItemsList"),
        QStringLiteral("menu"), 0,
        [this] { return labeMenuTopList->isVisible() ? labeMenuTopList->text() : QString(); });
}

void MenuItemScreen::Opening() {
    // Clears the panel, then refills the printer and picture boxes.
    ClearInputs(panMenuTop);
    BillPrinting::FillPrinterCombo(*cbPrinterMenu, context_);
    {
        // Signals are blocked while the box is rebuilt, so the preview is drawn once, after the
        // refill.
        const QSignalBlocker quiet(cbMenuPicture);
        cbMenuPicture->clear();
        // The blank first entry means "no picture". ShowPicture and ChooseItem treat index 0 that
        // way.
        cbMenuPicture->addItem(QString());
        cbMenuPicture->addItems(MenuPictureFolder::PictureNames(context_.Folders().pictures));
        cbMenuPicture->setCurrentIndex(0);
    }
    ShowPicture();
    NewItemMode();
}

void MenuItemScreen::NewItemMode() {
    // Name and price are left as they are. Opening clears them earlier through ClearInputs.
    currentId_ = NO_ID;
    btnMenuDelete->hide();
    recipe_->ClearIngredients();
    edMenuBarKod->clear();
    edMenuName->setFocus();
}

void MenuItemScreen::Refresh() {
    // An empty category box gives NO_ID, which loads the whole list and hides the caption.
    const int group = cbMenuGroupId->count() == 0 ? NO_ID : IdCombo::SelectedId(cbMenuGroupId);
    MenuItemStore(context_.Database()).LoadMenuList(*list_, group);
    GridTitles::Apply(gridMenuList);
    labeMenuTopList->setVisible(group != NO_ID);
    // The caption text is set even while hidden. The export uses it only when it is visible.
    labeMenuTopList->setText(context_.Line(kListCaptionLine) + QLatin1Char(' ') +
                             cbMenuGroupId->currentText());
}

void MenuItemScreen::ChooseItem(int row) {
    // Rows outside the list, such as −1, are ignored.
    if (row < 0 || row >= list_->rowCount()) {
        return;
    }
    host_.ShowTitle(context_.Line(kEditTitleLine));
    currentId_ = list_->KeyAt(row).toInt();
    edMenuName->setText(list_->Value(row, QStringLiteral("menu_name")).toString());
    edMenuPrice->setText(GeneralNumber(list_->Value(row, QStringLiteral("price")).toDouble()));
    edMenuBarKod->setText(list_->Value(row, QStringLiteral("barkod")).toString());
    {
        // The category box doubles as the list's filter: no new query for this choice.
        const QSignalBlocker quiet(cbMenuGroupId);
        SelectData(cbMenuGroupId, list_->Value(row, QStringLiteral("f_group_id")).toInt());
    }
    // The warehouse box and quantity are reset so the next recipe line starts fresh. The box keeps
    // its selection if no entry carries NO_ID.
    SelectData(cbMenuMagacinId, NO_ID);
    edMenuCol->setText(QStringLiteral("0"));
    // Replaces recipe_'s lines with the chosen item's recipe.
    MenuItemStore(context_.Database()).LoadRecipe(currentId_, *recipe_);
    btnMenuDelete->show();
    const QVariant stamp = list_->Value(row, QStringLiteral("mrandom"));
    context_.Cache().RememberRowStamp(kStampName, stamp.isNull() ? NO_ID : stamp.toInt());
    // Index 0 means no printer. Only a match above 0 replaces it, so an empty or unknown
    // printerDesc stays on 0.
    cbPrinterMenu->setCurrentIndex(0);
    const int printer =
        cbPrinterMenu->findText(list_->Value(row, QStringLiteral("printerDesc")).toString());
    if (printer > 0) {
        cbPrinterMenu->setCurrentIndex(printer);
    }
    const QString picture = list_->Value(row, QStringLiteral("pic_name")).toString();
    // An empty or unknown picture name falls back to the blank entry.
    const int pictureIndex = picture.isEmpty() ? 0 : cbMenuPicture->findText(picture);
    cbMenuPicture->setCurrentIndex(pictureIndex < 0 ? 0 : pictureIndex);
    ShowPicture();
    edMenuName->setFocus();
}

void MenuItemScreen::ShowPicture() {
    // Index 0 (blank) or −1 (empty box) gives no path. A file that cannot be read yields an empty
    // picture as well.
    const QString path = cbMenuPicture->currentIndex() < 1
                             ? QString()
                             : MenuPictureFolder::PicturePath(context_.Folders().pictures,
                                                              cbMenuPicture->currentText());
    menuPictureView->setPixmap(path.isEmpty() ? QPixmap()
                                              : QPixmap::fromImage(QImageReader(path).read()));
}

void MenuItemScreen::AddRecipeLine() {
    // An empty warehouse box counts as no choice.
    const int mag = cbMenuMagacinId->count() == 0 ? NO_ID : IdCombo::SelectedId(cbMenuMagacinId);
    if (mag == NO_ID) {
        host_.ShowErrorBox(context_.Line(CatalogueLines::kRecipeNoItem));
        return;
    }
    edMenuCol->setText(edMenuCol->text().trimmed());
    bool ok = false;
    const double quantity = ParseNumber(edMenuCol->text(), &ok);
    if (!ok) {
        host_.ShowErrorBox(QStringLiteral("kolicina ") +
                           context_.Line(CatalogueLines::kNotANumber));
        edMenuCol->setFocus();
        host_.ShowErrorBox(context_.Line(kQuantityNotNumberLine));
        return;
    }
    // Rejects 0, negative quantities, and NaN, since NaN > 0 is false.
    if (!(quantity > 0)) {
        host_.ShowErrorBox(context_.Line(CatalogueLines::kRecipeNotAboveZero));
        return;
    }
    recipe_->AddIngredient(mag, cbMenuMagacinId->currentText(), quantity);
}

void MenuItemScreen::SaveItem() {
    // The fields are checked in order: name, price, category. The first failure is the only error
    // shown.
    edMenuBarKod->setText(edMenuBarKod->text().trimmed());
    edMenuName->setText(edMenuName->text().trimmed());
    if (edMenuName->text().isEmpty()) {
        host_.ShowErrorBox(context_.Line(CatalogueLines::kName) + QLatin1Char(' ') +
                           context_.Line(CatalogueLines::kRequired));
        edMenuName->setFocus();
        return;
    }
    bool ok = false;
    // The price is trimmed for parsing only; the edit keeps the text as typed.
    const double price = ParseNumber(edMenuPrice->text().trimmed(), &ok);
    if (!ok) {
        host_.ShowErrorBox(context_.Line(CatalogueLines::kPrice) + QLatin1Char(' ') +
                           context_.Line(CatalogueLines::kNotANumber));
        edMenuPrice->setFocus();
        return;
    }
    const int group = cbMenuGroupId->count() == 0 ? NO_ID : IdCombo::SelectedId(cbMenuGroupId);
    if (group == NO_ID) {
        host_.ShowErrorBox(context_.Line(CatalogueLines::kNoCategory));
        return;
    }
    MenuItemRecord item;
    item.id = currentId_;
    item.name = edMenuName->text();
    item.groupId = group;
    item.price = price;
    item.barCode = edMenuBarKod->text();
    // The blank first printer entry is saved as an empty printerDesc.
    item.printerDesc = cbPrinterMenu->currentIndex() > 0 ? cbPrinterMenu->currentText() : QString();
    item.picName = cbMenuPicture->currentText();
    // For an existing item, this is the stamp ChooseItem remembered for that row.
    item.rowStamp = context_.Cache().RememberedRowStamp(kStampName);
    try {
        MenuItemStore(context_.Database())
            .SaveMenuItem(item, recipe_->Lines(), context_.Users().CurrentUserId());
    } catch (const EChangedException& changed) {
        host_.ShowErrorBox(changed.Text());
        // After a conflict, the list is reloaded and the same item is chosen again, showing the
        // other station's values and stamp. If it is gone, the screen switches to a new item.
        const int id = currentId_;
        Refresh();
        const int row = list_->RowOfKey(id);
        if (row >= 0) {
            ChooseItem(row);
        } else {
            NewItemMode();
        }
        return;
    } catch (const UserError& error) {
        // Other refusals leave the panel unchanged for correction.
        host_.ShowErrorBox(error.Text());
        return;
    }
    // Reopening the screen resets the panel and reloads the list.
    host_.OpenScreen(Screen::MenuItems);
}

void MenuItemScreen::DeleteItem() {
    // Nothing happens without a chosen item, and the question is asked only when one is chosen.
    if (currentId_ == NO_ID || !Prompts::Get().Confirm(context_.Line(kConfirmDeleteLine))) {
        return;
    }
    // A refusal (line 191) reaches the default error box.
    MenuItemStore(context_.Database()).DeleteMenuItem(currentId_);
    host_.OpenScreen(Screen::MenuItems);
}

}  // namespace corvena
