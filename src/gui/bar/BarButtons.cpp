#include "BarButtons.h"

#include <QFile>
#include <QImageReader>
#include <QScrollArea>

#include "FlowPlacer.h"
#include "TGroupButton.h"
#include "TKonobarButton.h"
#include "TMenuItemButton.h"
#include "TTableButton.h"
#include "app/NoId.h"
#include "app/ScreenHost.h"
#include "app/StationContext.h"
#include "app/UserError.h"
#include "bar/BarCatalogStore.h"
#include "bar/MenuItemEntry.h"
#include "bar/TableEntry.h"
#include "db/TCache.h"
#include "staff/EmployeeLoginList.h"

namespace corvena {

namespace {

constexpr int kGroupWidth = 65;
const QString kGroupPanel = QStringLiteral("panelSankGroup");

QScrollArea* Strip(QWidget* parent, const QString& name, QWidget** content, const QString& colour) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(false);
    *content = new QWidget();
    (*content)->setObjectName(name + QStringLiteral("Content"));
    (*content)->setStyleSheet(QStringLiteral("#%1Content { background: %2; }").arg(name, colour));
    area->setWidget(*content);
    return area;
}

}  // namespace

BarButtons::BarButtons(StationContext& context, ScreenHost& host, QWidget* screen)
    : QObject(screen), context_(context), host_(host) {
    sbSankGroup =
        Strip(screen, QStringLiteral("sbSankGroup"), &groupStrip_, QStringLiteral("#F0F0F0"));
    sbSankGroup->setFixedWidth(83);
    cbSankItems =
        Strip(screen, QStringLiteral("cbSankItems"), &itemsArea_, QStringLiteral("#F5F4FF"));
    sbSankTable =
        Strip(screen, QStringLiteral("sbSankTable"), &tableStrip_, QStringLiteral("#EEEEEE"));
    sbSankTable->setFixedHeight(89);
    sbKonobariList =
        Strip(screen, QStringLiteral("sbKonobariList"), &waiterStrip_, QStringLiteral("#F0F0F0"));
    sbKonobariList->setFixedHeight(41);
}

bool BarButtons::HasCategoryButtons() const {
    return groupStrip_->findChild<TGroupButton*>(QStringLiteral("group1")) != nullptr;
}

bool BarButtons::HasTableButtons() const {
    return tableStrip_->findChild<TTableButton*>(QStringLiteral("table1")) != nullptr;
}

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
            connect(button, &QToolButton::clicked, this,
                    [this, id = category.id] { ShowCategory(id); });
            button->show();
        }
        groupStrip_->resize(kGroupWidth + 2, top);
    } catch (const UserError& error) {
        host_.ShowErrorBox(error.Text());
    }
}

void BarButtons::FreeCategoryButtons() {
    qDeleteAll(groupStrip_->findChildren<TGroupButton*>(QString(), Qt::FindDirectChildrenOnly));
}

void BarButtons::FreeMenuPanels() {
    for (QWidget* panel :
         itemsArea_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (panel->objectName().size() > 14 && panel->objectName().startsWith(kGroupPanel)) {
            delete panel;
        }
    }
}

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
        itemsArea_->resize(shown->size() + QSize(2, 2));
    } catch (const UserError& error) {
        host_.ShowErrorBox(error.Text());
    }
}

QWidget* BarButtons::BuildCategoryPanel(int groupId) {
    auto* panel = new QFrame(itemsArea_);
    panel->setProperty("tag", groupId);
    panel->setStyleSheet(QStringLiteral("QFrame { background: #F5F4FF; }"));
    const int width = cbSankItems->viewport()->width() - 2;
    const StartupSettings& settings = context_.Settings();
    const QSize size(settings.menuButtonWidth, settings.menuButtonHeight);
    FlowPlacer placer(QPoint(3, 3), width, 3, 3, 3);
    for (const MenuItemEntry& item :
         BarCatalogStore(context_.Database()).MenuItemsOfCategory(groupId)) {
        auto* button = new TMenuItemButton(item, size, panel);
        button->move(placer.Place(size));
        if (!item.pictureName.isEmpty()) {
            const QString path = context_.Folders().pictures + item.pictureName;
            if (QFile::exists(path)) {
                button->SetPicture(QImageReader(path).read(), settings.pictureAlign);
            } else {
                host_.ShowInfoBox(QStringLiteral("Picture file not found:") + path);
            }
        }
        connect(button, &QToolButton::clicked, this, [this, button] {
            Q_EMIT ItemPressed(button->menuId, button->itemName, button->price);
        });
    }
    panel->setGeometry(1, 1, width,
                       std::max(cbSankItems->viewport()->height() - 2, placer.Bottom() + 3));
    panel->show();
    return panel;
}

QList<TTableButton*> BarButtons::TableButtons() const {
    return tableStrip_->findChildren<TTableButton*>(QString(), Qt::FindDirectChildrenOnly);
}

TTableButton* BarButtons::TableButton(int tableId) const {
    for (TTableButton* button : TableButtons()) {
        if (button->tableId == tableId) {
            return button;
        }
    }
    return nullptr;
}

void BarButtons::ReleaseTablesExcept(const TTableButton* pressed) {
    for (TTableButton* button : TableButtons()) {
        if (button != pressed) {
            button->setChecked(false);
        }
    }
}

void BarButtons::RebuildTableButtons(int pressedTable) {
    qDeleteAll(TableButtons());
    try {
        const int width = sbSankTable->viewport()->width();
        FlowPlacer placer(QPoint(3, 3), width, 3, 3, 3);
        int n = 0;
        for (const TableEntry& table : BarCatalogStore(context_.Database()).Tables()) {
            auto* button = new TTableButton(table, tableStrip_);
            button->setObjectName(QStringLiteral("table%1").arg(++n));
            button->resize(45, 30);
            button->move(placer.Place(button->size()));
            button->setChecked(table.id == pressedTable);
            connect(button, &QToolButton::clicked, this,
                    [this, button] { Q_EMIT TablePressed(button); });
            button->show();
        }
        tableStrip_->resize(width, placer.Bottom() + 3);
    } catch (const UserError& error) {
        host_.ShowErrorBox(error.Text());
    }
}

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
    qDeleteAll(waiterStrip_->findChildren<TKonobarButton*>(QString(), Qt::FindDirectChildrenOnly));
    const EmployeeLoginList& logins = context_.Logins();
    const int width = sbKonobariList->viewport()->width();
    FlowPlacer placer(QPoint(2, 2), width - 13, 3, 3, 2);
    for (int row = 0; logins.EmployeeIdAt(row) != NO_ID; ++row) {
        auto* button = new TKonobarButton(logins.EmployeeIdAt(row), logins.UserNameAt(row),
                                          logins.NameAt(row), waiterStrip_);
        button->setObjectName(QStringLiteral("konobar%1").arg(row + 1));
        button->move(placer.Place(button->size()));
        button->show();
    }
    waiterStrip_->resize(std::max(width, 10), placer.Bottom() + 2);
}

TKonobarButton* BarButtons::SelectedWaiter() const {
    for (int n = 1;; ++n) {
        auto* button = waiterStrip_->findChild<TKonobarButton*>(QStringLiteral("konobar%1").arg(n));
        if (button == nullptr || button->isChecked()) {
            return button;
        }
    }
}

}  // namespace corvena
