/*
 * Builds and lays out the bar screen's four scrolled button strips: categories, one panel of
 * menu-item buttons per category, tables and the logged-in waiters. Buttons are found again by
 * object name. Each strip numbers its buttons from 1 (group1, table1, konobar1, panelSankGroup1),
 * and Numbered walks those names up to the first gap, so the names set both the flow order and the
 * Has... checks. Freed widgets go through Retire, which lets a click handler rebuild the strip
 * holding the clicked button. The event filter paints strip backgrounds and reflows tables and
 * waiters on resize. Item and table clicks leave as signals.
 */
#include "gui/bar/BarButtons.h"

#include <QFile>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>

#include "core/bar/BarCatalogStore.h"
#include "core/bar/MenuItemEntry.h"
#include "core/bar/TableEntry.h"
#include "core/catalogue/MenuPictureFolder.h"
#include "core/common/NoId.h"
#include "core/common/UserError.h"
#include "core/db/TCache.h"
#include "core/staff/EmployeeLoginList.h"
#include "core/station/StationContext.h"
#include "gui/bar/FlowPlacer.h"
#include "gui/bar/TGroupButton.h"
#include "gui/bar/TKonobarButton.h"
#include "gui/bar/TMenuItemButton.h"
#include "gui/bar/TTableButton.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/ScreenHost.h"

namespace corvena {

namespace {

// Width of every category button; the group strip's content is made 2 wider than this.
constexpr int kGroupWidth = 65;
constexpr QColor kStripColour(0xF0, 0xF0, 0xF0);
constexpr QColor kItemsColour(0xF5, 0xF4, 0xFF);
constexpr QColor kTablesColour(0xEE, 0xEE, 0xEE);
// Prefix of a category panel's object name, followed by the panel's number, so a numbered name is
// longer than these 14 characters.
const QString kGroupPanel = QStringLiteral("panelSankGroup");
// The colour a strip or a panel fills itself with (see BarButtons::eventFilter).
const char* const kBackground = "barBackground";

// Creates a scroll area around a plain content widget with the given background colour, returns
// the area and hands the content back through `content`; horizontal scrolling starts off.
QScrollArea* Strip(QWidget* parent, const QString& name, QWidget** content, const QColor& colour) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    // The content keeps the size the placing code gives it, so a strip with more content than its
    // viewport scrolls instead of squeezing its buttons.
    area->setWidgetResizable(false);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    *content = new QWidget();
    (*content)->setObjectName(name + QStringLiteral("Content"));
    (*content)->setProperty(kBackground, colour);
    area->setWidget(*content);
    return area;
}

// The buttons of a strip in the order of their names: prefix + 1, 2, ...
template <typename Button>
QList<Button*> Numbered(const QWidget* strip, const QString& prefix) {
    QList<Button*> buttons;
    // Stops at the first missing number: with table1, table2 and table4, only the first two come
    // back.
    for (int n = 1;; ++n) {
        auto* button =
            strip->findChild<Button*>(prefix + QString::number(n), Qt::FindDirectChildrenOnly);
        if (button == nullptr) {
            return buttons;
        }
        buttons << button;
    }
}

}  // namespace

BarButtons::BarButtons(StationContext& context, ScreenHost& host, QWidget* screen)
    : QObject(screen), context_(context), host_(host) {
    sbSankGroup = Strip(screen, QStringLiteral("sbSankGroup"), &groupStrip_, kStripColour);
    // The category strip is fixed in width and the table and waiter strips in height; the items
    // strip takes the rest from the screen's layout.
    sbSankGroup->setFixedWidth(83);
    cbSankItems = Strip(screen, QStringLiteral("cbSankItems"), &itemsArea_, kItemsColour);
    sbSankTable = Strip(screen, QStringLiteral("sbSankTable"), &tableStrip_, kTablesColour);
    sbSankTable->setFixedHeight(89);
    sbKonobariList = Strip(screen, QStringLiteral("sbKonobariList"), &waiterStrip_, kStripColour);
    sbKonobariList->setFixedHeight(41);
    screen->setProperty(kBackground, kStripColour);
    // The screen also carries kBackground, so all five widgets are painted by the filter on Paint.
    for (QWidget* strip : {screen, groupStrip_, itemsArea_, tableStrip_, waiterStrip_}) {
        strip->installEventFilter(this);
    }
    // The items strip keeps its horizontal scroll bar: a category panel is as wide as
    // the strip was when it was built.
    cbSankItems->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tables and waiters flow into the width the strip has now, not the one it had when
    // they were built (before the screen was first laid out, for waiters logged in early).
    sbSankTable->viewport()->installEventFilter(this);
    sbKonobariList->viewport()->installEventFilter(this);
    // Freed buttons wait here until the event that freed them has returned: a listener
    // may free the very button whose click is still being delivered.
    retired_ = new QWidget(screen);
    // Hidden, so retired widgets never show while they wait for deletion.
    retired_->hide();
}

// Fills the damaged rectangle of any watched widget that has a kBackground colour, and reflows
// table or waiter buttons when those strips' viewports change size. The event is always passed on
// to QObject::eventFilter, so nothing is consumed here.
bool BarButtons::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        // The screen, its strips and panels fill their own background: a style sheet on
        // them would be resolved again for every button built inside them.
        auto* widget = static_cast<QWidget*>(watched);
        const QVariant colour = widget->property(kBackground);
        // Viewports carry no kBackground, so their paint events pass through unpainted.
        if (colour.isValid()) {
            QPainter(widget).fillRect(static_cast<QPaintEvent*>(event)->rect(),
                                      colour.value<QColor>());
        }
    } else if (event->type() == QEvent::Resize) {
        // As with ReloadOrders, a failure while placing is reported through ErrorGuard and the
        // resize goes on.
        ErrorGuard::Run([&] {
            if (watched == sbSankTable->viewport()) {
                PlaceTableButtons();
            } else if (watched == sbKonobariList->viewport()) {
                PlaceWaiterButtons();
            }
        });
    }
    return QObject::eventFilter(watched, event);
}

// Reparenting takes the widget off its strip at once, and clearing the name keeps it out of name
// lookups. A rebuild started from the widget's own click can therefore reuse its number straight
// away.
void BarButtons::Retire(QWidget* widget) {
    widget->hide();
    widget->setObjectName(QString());
    widget->setParent(retired_);
    widget->deleteLater();
}

bool BarButtons::HasCategoryButtons() const {
    // Category buttons count as built when group1 exists, so an empty category list reads as not
    // built and Refresh tries again.
    return groupStrip_->findChild<TGroupButton*>(QStringLiteral("group1")) != nullptr;
}

bool BarButtons::HasTableButtons() const {
    return tableStrip_->findChild<TTableButton*>(QStringLiteral("table1")) != nullptr;
}

// Stacks one button per category from top 3, each 30 high with a gap of 3, and sizes the content
// to the stack. For two categories the tops are 3 and 36, top ends at 69, and the content becomes
// 67 by 69. A UserError from reading the categories goes to the error box and keeps the buttons
// already made.
void BarButtons::BuildCategoryButtons() {
    try {
        const QList<CategoryEntry> categories = BarCatalogStore(context_.Database()).Categories();
        int top = 3;
        int n = 0;
        for (const CategoryEntry& category : categories) {
            auto* button =
                new TGroupButton(category.id, category.name, category.rowStamp, groupStrip_);
            button->setObjectName(QStringLiteral("group%1").arg(++n));
            button->setGeometry(0, top, kGroupWidth, 30);
            top += button->height() + 3;
            // The id is captured by value, so the slot does not read the button when it runs.
            connect(button, &QToolButton::clicked, this,
                    ErrorGuard::Slot([this, id = category.id] { ShowCategory(id); }));
            button->show();
        }
        groupStrip_->resize(kGroupWidth + 2, top);
    } catch (const UserError& error) {
        host_.ShowErrorBox(error.Text());
    }
}

// Only direct children are retired; the next build numbers from group1 again.
void BarButtons::FreeCategoryButtons() {
    for (TGroupButton* button :
         groupStrip_->findChildren<TGroupButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        Retire(button);
    }
}

void BarButtons::FreeMenuPanels() {
    for (QWidget* panel :
         itemsArea_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Takes only panels with a number after the 14-character prefix, such as panelSankGroup3.
        if (panel->objectName().size() > 14 && panel->objectName().startsWith(kGroupPanel)) {
            Retire(panel);
        }
    }
}

// Walks panelSankGroup1, 2, ... and shows only the panel tagged with groupId. When none matches, n
// has stopped at the first free number and the new panel takes it, so after FreeMenuPanels the
// numbering starts again from 1.
void BarButtons::ShowCategory(int groupId) {
    try {
        if (!BarCatalogStore(context_.Database()).CategoryExists(groupId)) {
            context_.Cache().RefreshCaches();  // deleted on another station
            return;
        }
        QWidget* shown = nullptr;
        int n = 1;
        for (;; ++n) {
            auto* panel = itemsArea_->findChild<QWidget*>(kGroupPanel + QString::number(n),
                                                          Qt::FindDirectChildrenOnly);
            if (panel == nullptr) {
                break;
            }
            const bool mine = panel->property("tag").toInt() == groupId;
            panel->setVisible(mine);
            if (mine) {
                shown = panel;
            }
        }
        if (shown == nullptr) {
            shown = BuildCategoryPanel(groupId);
            shown->setObjectName(kGroupPanel + QString::number(n));
        }
        // The panel sits at (1, 1), and the content is 2 larger than it, leaving a 1-pixel border:
        // a 498 by 300 panel gives 500 by 302.
        itemsArea_->resize(shown->size() + QSize(2, 2));
    } catch (const UserError& error) {
        host_.ShowErrorBox(error.Text());
    }
}

// Builds a panel as wide as the items viewport less 2 and flows the category's items into it, each
// button the size given by the startup settings. The panel is shown and returned without a name;
// ShowCategory names it.
QWidget* BarButtons::BuildCategoryPanel(int groupId) {
    auto* panel = new QFrame(itemsArea_);
    // ShowCategory matches this tag to find the category's panel again.
    panel->setProperty("tag", groupId);
    panel->setProperty(kBackground, kItemsColour);
    panel->installEventFilter(this);
    const int width = cbSankItems->viewport()->width() - 2;
    const StartupSettings& settings = context_.Settings();
    const QSize size(settings.menuButtonWidth, settings.menuButtonHeight);
    FlowPlacer placer(QPoint(3, 3), width, 3, 3, 3);
    for (const MenuItemEntry& item :
         BarCatalogStore(context_.Database()).MenuItemsOfCategory(groupId)) {
        auto* button = new TMenuItemButton(item, size, panel);
        button->move(placer.Place(size));
        if (!item.pictureName.isEmpty()) {
            // Stored names are bare file names; one with a folder part is not loaded.
            const QString path =
                MenuPictureFolder::PicturePath(context_.Folders().pictures, item.pictureName);
            // An empty or missing path gives an info box naming the file; the button is still
            // made, without a picture.
            if (!path.isEmpty() && QFile::exists(path)) {
                button->SetPicture(QImageReader(path).read(), settings.pictureAlign);
            } else {
                host_.ShowInfoBox(QStringLiteral("Picture file not found:") +
                                  (path.isEmpty() ? item.pictureName : path));
            }
        }
        // The slot reads the menu id, name and price stored on the button when it is clicked.
        connect(button, &QToolButton::clicked, this, ErrorGuard::Slot([this, button] {
                    Q_EMIT ItemPressed(button->menuId, button->itemName, button->price);
                }));
    }
    // The panel is at least the viewport's height less 2. A 500 by 300 viewport with buttons
    // ending at bottom 420 gives a 498 by 423 panel, which then scrolls.
    panel->setGeometry(1, 1, width,
                       std::max(cbSankItems->viewport()->height() - 2, placer.Bottom() + 3));
    panel->show();
    return panel;
}

QList<TTableButton*> BarButtons::TableButtons() const {
    return tableStrip_->findChildren<TTableButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// Searches the direct table buttons in turn and returns nullptr when none has the id.
TTableButton* BarButtons::TableButton(int tableId) const {
    for (TTableButton* button : TableButtons()) {
        if (button->tableId == tableId) {
            return button;
        }
    }
    return nullptr;
}

// Passing nullptr releases every table.
void BarButtons::ReleaseTablesExcept(const TTableButton* pressed) {
    for (TTableButton* button : TableButtons()) {
        if (button != pressed) {
            button->setChecked(false);
        }
    }
}

// The old buttons are retired before the database is read, so a failed read leaves the strip
// empty. Numbering restarts at table1, and the buttons are flowed into the present width in either
// case.
void BarButtons::RebuildTableButtons(int pressedTable) {
    for (TTableButton* button : TableButtons()) {
        Retire(button);
    }
    try {
        int n = 0;
        for (const TableEntry& table : BarCatalogStore(context_.Database()).Tables()) {
            auto* button = new TTableButton(table, tableStrip_);
            button->setObjectName(QStringLiteral("table%1").arg(++n));
            // Every table button has this fixed size; PlaceTableButtons only moves them.
            button->resize(45, 30);
            // Only pressedTable's button comes back checked, so the pressed table survives a
            // rebuild.
            button->setChecked(table.id == pressedTable);
            connect(button, &QToolButton::clicked, this,
                    ErrorGuard::Slot([this, button] { Q_EMIT TablePressed(button); }));
            button->show();
        }
    } catch (const UserError& error) {
        host_.ShowErrorBox(error.Text());
    }
    PlaceTableButtons();
}

// Flows the numbered table buttons into the viewport width. The content is made as wide as the
// viewport and reaches 3 below the last row, so the strip scrolls only vertically.
void BarButtons::PlaceTableButtons() {
    const int width = sbSankTable->viewport()->width();
    FlowPlacer placer(QPoint(3, 3), width, 3, 3, 3);
    for (TTableButton* button : Numbered<TTableButton>(tableStrip_, QStringLiteral("table"))) {
        button->move(placer.Place(button->size()));
    }
    tableStrip_->resize(width, placer.Bottom() + 3);
}

// Retires every menu panel, rebuilds only the checked category's panel at the new width, then
// rebuilds the tables. Other categories' panels are built again on their next press.
void BarButtons::RebuildForNewSize(int pressedTable) {
    if (!HasTableButtons() && !HasCategoryButtons()) {
        return;  // nothing built yet: the first opening builds at the new size
    }
    FreeMenuPanels();
    for (TGroupButton* button : groupStrip_->findChildren<TGroupButton*>()) {
        if (button->isChecked()) {
            ShowCategory(button->groupId);
        }
    }
    RebuildTableButtons(pressedTable);
}

void BarButtons::RebuildWaiterButtons() {
    for (TKonobarButton* button :
         waiterStrip_->findChildren<TKonobarButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        Retire(button);
    }
    const EmployeeLoginList& logins = context_.Logins();
    // Rows are read until EmployeeIdAt returns NO_ID, so the list ends at the first row without an
    // employee.
    for (int row = 0; logins.EmployeeIdAt(row) != NO_ID; ++row) {
        auto* button = new TKonobarButton(logins.EmployeeIdAt(row), logins.UserNameAt(row),
                                          logins.NameAt(row), waiterStrip_);
        // Row 0 becomes konobar1, matching what Numbered expects.
        button->setObjectName(QStringLiteral("konobar%1").arg(row + 1));
        button->show();
    }
    PlaceWaiterButtons();
}

void BarButtons::PlaceWaiterButtons() {
    const int width = sbKonobariList->viewport()->width();
    // Waiter buttons flow from (2, 2) into a width 13 less than the viewport's.
    FlowPlacer placer(QPoint(2, 2), width - 13, 3, 3, 2);
    for (TKonobarButton* button :
         Numbered<TKonobarButton>(waiterStrip_, QStringLiteral("konobar"))) {
        button->move(placer.Place(button->size()));
    }
    // The content is at least 10 wide, even for a tiny viewport, and ends 2 below the last row.
    waiterStrip_->resize(std::max(width, 10), placer.Bottom() + 2);
}

// Retired buttons have lost their names, so they are never returned.
TKonobarButton* BarButtons::SelectedWaiter() const {
    for (TKonobarButton* button :
         Numbered<TKonobarButton>(waiterStrip_, QStringLiteral("konobar"))) {
        if (button->isChecked()) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace corvena
