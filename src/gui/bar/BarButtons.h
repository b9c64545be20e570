#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QScrollArea;
class QWidget;

namespace corvena {

class ScreenHost;
class StationContext;
class TKonobarButton;
class TTableButton;

// The bar screen's button strips: categories, the menu items of each category (one
// panel per category, built on its first press), tables and the waiters logged in here.
class BarButtons : public QObject {
    Q_OBJECT

public:
    BarButtons(StationContext& context, ScreenHost& host, QWidget* screen);

    // The scrolled strips the screen lays out.
    QScrollArea* CategoryArea() const { return sbSankGroup; }
    QScrollArea* ItemsArea() const { return cbSankItems; }
    QScrollArea* TableArea() const { return sbSankTable; }
    QScrollArea* WaiterArea() const { return sbKonobariList; }

    bool HasCategoryButtons() const;
    bool HasTableButtons() const;
    void BuildCategoryButtons();
    void FreeCategoryButtons();
    // Frees every category's panel of menu-item buttons (the menu changed).
    void FreeMenuPanels();
    // Shows the category's panel, building it the first time; a category deleted on
    // another station brings the caches up to date instead.
    void ShowCategory(int groupId);
    // Builds the table buttons again; `pressedTable` stays pressed.
    void RebuildTableButtons(int pressedTable);
    QList<TTableButton*> TableButtons() const;
    TTableButton* TableButton(int tableId) const;
    void ReleaseTablesExcept(const TTableButton* pressed);
    // The panels and tables again at the screen's new size.
    void RebuildForNewSize(int pressedTable);
    void RebuildWaiterButtons();
    // The first pressed waiter button, none when no waiter is pressed.
    TKonobarButton* SelectedWaiter() const;

Q_SIGNALS:
    void ItemPressed(int menuId, const QString& name, double price);
    void TablePressed(corvena::TTableButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildCategoryPanel(int groupId);
    // Flow the existing buttons into the strip's present width.
    void PlaceTableButtons();
    void PlaceWaiterButtons();
    // Takes a button or panel off its strip at once and frees it once control is back in
    // the event loop.
    void Retire(QWidget* widget);

    QScrollArea* sbSankGroup = nullptr;
    QScrollArea* cbSankItems = nullptr;
    QScrollArea* sbSankTable = nullptr;
    QScrollArea* sbKonobariList = nullptr;
    StationContext& context_;
    ScreenHost& host_;
    QWidget* groupStrip_ = nullptr;
    QWidget* itemsArea_ = nullptr;
    QWidget* tableStrip_ = nullptr;
    QWidget* waiterStrip_ = nullptr;
    QWidget* retired_ = nullptr;
};

}  // namespace corvena
