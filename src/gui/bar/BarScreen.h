#pragma once

#include <QPointer>
#include <memory>

#include "gui/shell/StationScreen.h"

class QCheckBox;
class QLabel;
class QScrollArea;
class QTableView;
class QToolButton;

namespace corvena {

class BarButtons;
class BarPayments;
class ScreenHost;
class StationContext;
class TLCDLabel;
class TSpisakTuraZaStoModel;
class TStringGridTuraModel;
class TTableButton;

// The bar screen: tables, categories and menu items as buttons, the order being
// composed, the table's orders and their payment.
class BarScreen : public StationScreen {
    Q_OBJECT

public:
    BarScreen(StationContext& context, ScreenHost& host, QWidget* parent);
    ~BarScreen() override;

    void Opening() override;
    // Builds the category and table buttons unless they exist.
    void Refresh() override;

    // The one way lines enter the order on this screen.
    void AddItem(int menuId, const QString& name, double price, double quantity);
    struct Waiter {
        int id;
        QString fullName;
    };
    // The pressed waiter button; id NO_ID when none.
    Waiter SelectedWaiter() const;
    void RebuildWaiterButtons();
    // The cache reloaded the categories or the menu items.
    void CategoriesChanged();
    void MenuChanged();
    void RebuildTableButtons();
    // Rebuilds the menu-item panels and the table buttons (after the window changed size).
    void RebuildForNewSize();
    // A scanned code: a menu item, else (no order in progress) a table. True when used.
    bool BarCode(const QString& code);
    // The function keys act as a click on their button while it is visible (F2 pay the
    // order, F9 pay all, F1 clear, F3 print, F5 save, F8 cancel). True for those keys.
    bool PressShortcut(int key);
    void ShowOrderTotal(double value);
    void ShowUnpaidTotal(double value);
    int SelectedTable() const { return selectedTable_; }

    // The actions of the screen's buttons.
    void SaveOrder();
    void CancelOrder();
    void PrintCurrentBill();
    void ShowCategory(int groupId);
    void TableClicked(TTableButton* button);
    void ViewOrder(int row);

    TStringGridTuraModel* Order() const { return order_; }
    TSpisakTuraZaStoModel* Orders() const { return orders_; }
    // The table's orders again from the database; a list that cannot be read is shown
    // and the list kept.
    void ReloadOrders();
    // The display after a payment: the unpaid total, no order.
    void AfterPayment();

private:
    QScrollArea* sbSankGroup = nullptr;
    QScrollArea* cbSankItems = nullptr;
    QScrollArea* sbSankTable = nullptr;
    QScrollArea* sbKonobariList = nullptr;
    QToolButton* btnSankSnimi = nullptr;
    QLabel* labelSankTable = nullptr;
    QToolButton* btnSankOtkazi = nullptr;
    QTableView* gridTura = nullptr;
    TLCDLabel* lcdUkupno = nullptr;
    QCheckBox* checkSankSamoNeplaceni = nullptr;
    QTableView* gridSpisakTuraZaSto = nullptr;
    TLCDLabel* lcdNenaplaceno = nullptr;
    QToolButton* btnSankClear = nullptr;
    QToolButton* btnSankNaplatiSve = nullptr;
    QToolButton* btnPrintCurrentBill = nullptr;
    QToolButton* btnSankNaplatiTuru = nullptr;

    QWidget* BuildRightColumn();
    // No table selected, no order, both displays at 0.
    void ResetToNoTable();

    StationContext& context_;
    ScreenHost& host_;
    TStringGridTuraModel* order_ = nullptr;
    TSpisakTuraZaStoModel* orders_ = nullptr;
    BarButtons* buttons_ = nullptr;
    std::unique_ptr<BarPayments> payments_;
    int selectedTable_;
};

}  // namespace corvena
