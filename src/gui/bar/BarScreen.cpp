/*
 * Builds the bar screen and runs the taking of orders for a table. BarButtons supplies the strips
 * and reports item and table presses. The order grid shows the unsaved or viewed order in order_,
 * and the list grid shows the table's saved orders in orders_. Items are added only once a table
 * is pressed (selectedTable_), and saving needs a pressed waiter. Payments go to BarPayments,
 * which calls back through Orders, SelectedTable, SelectedWaiter and AfterPayment. The two LCDs
 * show the order total and the table's unpaid total and are refreshed after changes to either
 * model.
 */
#include "gui/bar/BarScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/bar/BarCatalogStore.h"
#include "core/bar/OrderStore.h"
#include "core/bar/TSpisakTuraZaStoModel.h"
#include "core/bar/TStringGridTuraModel.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/common/UserError.h"
#include "core/db/Tbaze.h"
#include "core/staff/EmployeeStore.h"
#include "core/station/StationContext.h"
#include "gui/bar/BarButtons.h"
#include "gui/bar/BarLines.h"
#include "gui/bar/BarPayments.h"
#include "gui/bar/BarWidgets.h"
#include "gui/bar/TKonobarButton.h"
#include "gui/bar/TLCDLabel.h"
#include "gui/bar/TTableButton.h"
#include "gui/bills/BillLines.h"
#include "gui/bills/BillPrinting.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/ScreenHost.h"

namespace corvena {

BarScreen::BarScreen(StationContext& context, ScreenHost& host, QWidget* parent)
    : StationScreen(Screen::Bar, parent),
      context_(context),
      host_(host),
      order_(new TStringGridTuraModel(this)),
      orders_(new TSpisakTuraZaStoModel(this)),
      payments_(std::make_unique<BarPayments>(context, host, *this)),
      selectedTable_(NO_ID) {
    // No style sheet here: one on the screen is resolved again for every button and grid
    // in it. The screen keeps the application's font and palette, as it always had (a
    // style sheet stops the main window's from reaching it); BarButtons paints the
    // background.
    setFont(QApplication::font());
    QPalette own = QApplication::palette();
    own.setResolveMask(~QPalette::ResolveMask(0));  // every role its own, none inherited
    setPalette(own);
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(2, 2, 2, 2);
    columns->setSpacing(4);
    // BarButtons has to exist before the layout because the four strips are its widgets; it is
    // parented to this screen.
    buttons_ = new BarButtons(context_, host_, this);
    sbSankGroup = buttons_->CategoryArea();
    cbSankItems = buttons_->ItemsArea();
    sbSankTable = buttons_->TableArea();
    sbKonobariList = buttons_->WaiterArea();
    connect(buttons_, &BarButtons::ItemPressed, this,
            ErrorGuard::Slot([this](int id, const QString& name, double price) {
                AddItem(id, name, price, 1.0);
            }));
    connect(buttons_, &BarButtons::TablePressed, this,
            ErrorGuard::Slot(this, &BarScreen::TableClicked));
    auto* left = new QVBoxLayout();
    auto* top = new QHBoxLayout();
    top->addWidget(sbSankGroup);
    top->addWidget(cbSankItems, 1);
    left->addLayout(top, 1);
    left->addWidget(sbSankTable);
    columns->addLayout(left, 1);
    // Building the right column also moves sbKonobariList into that column.
    columns->addWidget(BuildRightColumn());
}

BarScreen::~BarScreen() = default;

// Builds the fixed 282-wide right column from top to bottom, then wires every button and grid in
// it. The order is: waiters, save and cancel around the table label, the order grid and its total,
// the unpaid-only check box, the table's order list and its unpaid total, and the payment buttons.
// Save, cancel and print start hidden; AddItem and ViewOrder show them when there is something to
// act on.
QWidget* BarScreen::BuildRightColumn() {
    auto* column = new QWidget(this);
    column->setFixedWidth(282);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    sbKonobariList->setParent(column);
    layout->addWidget(sbKonobariList);

    auto* bar = new QHBoxLayout();
    btnSankSnimi = BarWidgets::ActionButton(column, QStringLiteral("btnSankSnimi"),
                                            QStringLiteral("save"), QStringLiteral("OK"));
    labelSankTable = new QLabel(QStringLiteral("0"), column);
    labelSankTable->setObjectName(QStringLiteral("labelSankTable"));
    labelSankTable->setStyleSheet(
        QStringLiteral("color: blue; font-weight: bold; font-size: 14px;"));
    labelSankTable->setAlignment(Qt::AlignCenter);
    btnSankOtkazi = BarWidgets::ActionButton(column, QStringLiteral("btnSankOtkazi"),
                                             QStringLiteral("cancel"), QStringLiteral("NO"));
    bar->addWidget(btnSankSnimi);
    bar->addWidget(labelSankTable, 1);
    bar->addWidget(btnSankOtkazi);
    layout->addLayout(bar);

    gridTura = BarWidgets::Grid(column, QStringLiteral("gridTura"));
    gridTura->setModel(order_);
    gridTura->setColumnHidden(0, true);
    // Column 0 is hidden, so its width entry is unused; columns 1 to 4 take the listed widths.
    const int orderWidths[] = {0, 90, 50, 63, 55};
    for (int c = 1; c < 5; ++c) {
        gridTura->setColumnWidth(c, orderWidths[c]);
    }
    layout->addWidget(gridTura, 3);
    lcdUkupno = new TLCDLabel(16, column);
    lcdUkupno->setObjectName(QStringLiteral("lcdUkupno"));
    layout->addWidget(lcdUkupno);

    checkSankSamoNeplaceni =
        new QCheckBox(QStringLiteral("Prikazi samo nenaplacene narudzbine"), column);
    checkSankSamoNeplaceni->setObjectName(QStringLiteral("checkSankSamoNeplaceni"));
    // Checked at start, so a table's list first shows unpaid orders only; ReloadOrders reads this
    // box.
    checkSankSamoNeplaceni->setChecked(true);
    layout->addWidget(checkSankSamoNeplaceni);
    gridSpisakTuraZaSto = BarWidgets::Grid(column, QStringLiteral("gridSpisakTuraZaSto"));
    gridSpisakTuraZaSto->setModel(orders_);
    // Columns 0, 5 and 6 stay in the model but are hidden from view.
    for (int c : {0, 5, 6}) {
        gridSpisakTuraZaSto->setColumnHidden(c, true);
    }
    const int listWidths[] = {0, 50, 70, 60, 70};
    for (int c = 1; c < 5; ++c) {
        gridSpisakTuraZaSto->setColumnWidth(c, listWidths[c]);
    }
    layout->addWidget(gridSpisakTuraZaSto, 2);
    lcdNenaplaceno = new TLCDLabel(16, column);
    lcdNenaplaceno->setObjectName(QStringLiteral("lcdNenaplaceno"));
    lcdNenaplaceno->SetLitColour(QColor(0xFF, 0x80, 0x30));
    layout->addWidget(lcdNenaplaceno);

    auto* payments = new QHBoxLayout();
    btnSankClear = BarWidgets::ActionButton(column, QStringLiteral("btnSankClear"),
                                            QStringLiteral("clear_table"));
    btnSankNaplatiSve = BarWidgets::ActionButton(column, QStringLiteral("btnSankNaplatiSve"),
                                                 QStringLiteral("pay_all"));
    btnPrintCurrentBill = BarWidgets::ActionButton(column, QStringLiteral("btnPrintCurrentBill"),
                                                   QStringLiteral("print"));
    btnSankNaplatiTuru = BarWidgets::ActionButton(column, QStringLiteral("btnSankNaplatiTuru"),
                                                  QStringLiteral("pay_one"));
    for (QToolButton* b :
         {btnSankClear, btnSankNaplatiSve, btnPrintCurrentBill, btnSankNaplatiTuru}) {
        payments->addWidget(b);
    }
    layout->addLayout(payments);

    connect(btnSankSnimi, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &BarScreen::SaveOrder));
    connect(btnSankOtkazi, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &BarScreen::CancelOrder));
    connect(btnSankNaplatiTuru, &QToolButton::clicked, this, ErrorGuard::Slot([this] {
                const QModelIndex current = gridSpisakTuraZaSto->currentIndex();
                // Nothing is collected when no row of the list is current.
                if (current.isValid()) {
                    payments_->CollectRow(TSpisakTuraZaStoModel::GridRow(current));
                }
            }));
    connect(btnSankNaplatiSve, &QToolButton::clicked, this,
            ErrorGuard::Slot([this] { payments_->CollectAll(NO_ID); }));
    connect(btnSankClear, &QToolButton::clicked, this,
            ErrorGuard::Slot([this] { payments_->ClearPaid(); }));
    connect(btnPrintCurrentBill, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &BarScreen::PrintCurrentBill));
    connect(gridTura, &QTableView::clicked, this,
            ErrorGuard::Slot([this](const QModelIndex& index) {
                try {
                    // Each click on an order line takes one off its quantity. A UserError from the
                    // model becomes an info box, and the total is shown again either way.
                    order_->DecreaseLine(TStringGridTuraModel::GridRow(index), 1.0);
                } catch (const UserError& error) {
                    Prompts::Get().Info(error.Text());
                }
                ShowOrderTotal(order_->Total());
            }));
    connect(gridSpisakTuraZaSto, &QTableView::clicked, this,
            ErrorGuard::Slot([this](const QModelIndex& index) {
                ViewOrder(TSpisakTuraZaStoModel::GridRow(index));
            }));
    connect(checkSankSamoNeplaceni, &QCheckBox::clicked, this, ErrorGuard::Slot([this] {
                ReloadOrders();
                // Toggling the box reloads the list with or without paid orders and shows the
                // unpaid total again.
                ShowUnpaidTotal(orders_->UnpaidTotal());
            }));
    connect(orders_, &TSpisakTuraZaStoModel::HintChanged, gridSpisakTuraZaSto,
            ErrorGuard::Slot(gridSpisakTuraZaSto, &QWidget::setToolTip));
    for (QWidget* hidden :
         {static_cast<QWidget*>(btnSankSnimi), static_cast<QWidget*>(btnSankOtkazi),
          static_cast<QWidget*>(btnPrintCurrentBill)}) {
        hidden->hide();
    }
    return column;
}

// Each opening starts with no table and an empty order, then applies the current language to both
// grids.
void BarScreen::Opening() {
    ResetToNoTable();
    // The grids take their titles and messages from the language in force.
    order_->ApplyLanguage(context_.Texts());
    orders_->ApplyLanguage(context_.Texts());
}

// Builds category and table buttons only when they are absent, so repeated refreshes keep the
// existing buttons and their pressed state.
void BarScreen::Refresh() {
    if (!buttons_->HasCategoryButtons()) {
        buttons_->BuildCategoryButtons();
    }
    if (!buttons_->HasTableButtons()) {
        RebuildTableButtons();
    }
}

// Clears all state that depends on a table: label, pressed table, order grid, list, both totals,
// and the save, cancel and print buttons.
void BarScreen::ResetToNoTable() {
    btnSankSnimi->hide();
    btnSankOtkazi->hide();
    labelSankTable->clear();
    selectedTable_ = NO_ID;
    buttons_->ReleaseTablesExcept(nullptr);
    order_->ClearOrder();
    btnPrintCurrentBill->hide();
    ShowOrderTotal(0);
    ShowUnpaidTotal(0);
    orders_->ClearList();
}

// A press that leaves the button checked selects its table. It releases the others, loads the
// table's orders and drops any unsaved order. A press that unchecks the button returns to no
// table.
void BarScreen::TableClicked(TTableButton* button) {
    if (button->isChecked()) {
        buttons_->ReleaseTablesExcept(button);
        labelSankTable->setText(button->text());
        selectedTable_ = button->tableId;
        ReloadOrders();
        ShowUnpaidTotal(orders_->UnpaidTotal());
        order_->ClearOrder();
        btnPrintCurrentBill->hide();
        return;
    }
    ResetToNoTable();
}

void BarScreen::ReloadOrders() {
    // A list that cannot be read is reported; the caller goes on with the list it has.
    ErrorGuard::Run([this] {
        orders_->LoadOrders(selectedTable_, !checkSankSamoNeplaceni->isChecked(),
                            context_.Database());
    });
}

void BarScreen::AddItem(int menuId, const QString& name, double price, double quantity) {
    // Without a table the item is refused in the error box and the order is unchanged.
    if (selectedTable_ == NO_ID) {
        host_.ShowErrorBox(context_.Line(BarLines::kNoTableLine));
        return;
    }
    btnPrintCurrentBill->hide();
    order_->AddLine(menuId, name, price, quantity);
    ShowOrderTotal(order_->Total());
    btnSankSnimi->show();
    btnSankOtkazi->show();
}

void BarScreen::ShowCategory(int groupId) {
    buttons_->ShowCategory(groupId);
}

void BarScreen::RebuildTableButtons() {
    buttons_->RebuildTableButtons(selectedTable_);
}

void BarScreen::RebuildForNewSize() {
    buttons_->RebuildForNewSize(selectedTable_);
}

void BarScreen::RebuildWaiterButtons() {
    buttons_->RebuildWaiterButtons();
}

// A waiter with id NO_ID and an empty name stands for no pressed waiter.
BarScreen::Waiter BarScreen::SelectedWaiter() const {
    const TKonobarButton* button = buttons_->SelectedWaiter();
    return button == nullptr ? Waiter{NO_ID, QString()}
                             : Waiter{button->employeeId, button->fullName};
}

// The old category buttons are always freed. New ones are built now only when the bar screen is
// showing; otherwise HasCategoryButtons stays false and the next Refresh builds them.
void BarScreen::CategoriesChanged() {
    buttons_->FreeCategoryButtons();
    if (host_.CurrentScreen() == ScreenType()) {
        buttons_->BuildCategoryButtons();
    }
}

// The panels are rebuilt by ShowCategory on the next category press.
void BarScreen::MenuChanged() {
    buttons_->FreeMenuPanels();
}

// Tries the code first as a menu item, adding one and showing its category, then as a table. A
// table code is ignored while the order total is above 0, since pressing a table clears the order.
// A table with no button also returns false.
bool BarScreen::BarCode(const QString& code) {
    const BarCatalogStore catalog(context_.Database());
    if (const auto item = catalog.MenuItemByBarCode(code)) {
        AddItem(item->id, item->name, item->price, 1.0);
        ShowCategory(item->groupId);
        return true;
    }
    if (order_->Total() > 0) {
        return false;
    }
    if (const auto table = catalog.TableByBarCode(code)) {
        if (TTableButton* button = buttons_->TableButton(table->id)) {
            // The button is checked first so TableClicked takes the branch that selects the table.
            button->setChecked(true);
            TableClicked(button);
            return true;
        }
    }
    return false;
}

// Maps F1, F2, F3, F5, F8 and F9 to the screen's buttons and returns true for these keys even when
// the button is hidden and nothing is clicked. Other keys return false, so the caller can handle
// them.
bool BarScreen::PressShortcut(int key) {
    QToolButton* button = nullptr;
    switch (key) {
        case Qt::Key_F2:
            button = btnSankNaplatiTuru;
            break;
        case Qt::Key_F9:
            button = btnSankNaplatiSve;
            break;
        case Qt::Key_F1:
            button = btnSankClear;
            break;
        case Qt::Key_F3:
            button = btnPrintCurrentBill;
            break;
        case Qt::Key_F5:
            button = btnSankSnimi;
            break;
        case Qt::Key_F8:
            button = btnSankOtkazi;
            break;
        default:
            return false;
    }
    if (button->isVisible()) {
        button->click();
    }
    return true;
}

void BarScreen::ShowOrderTotal(double value) {
    lcdUkupno->ShowValue(value, context_.Settings().numberFormat);
}

void BarScreen::ShowUnpaidTotal(double value) {
    lcdNenaplaceno->ShowValue(value, context_.Settings().numberFormat);
}

// Stamps the order with the pressed waiter, the table and paid 0, then saves it. A -1 from
// SaveBill leaves the order on screen. A stock-shortage UserError shows in the error box, and any
// other UserError is rethrown to the ErrorGuard slot. After a save the activity line is sent and
// the bill is printed if the user's setting asks for it. The grid, list, totals and buttons are
// then reset for the next order.
void BarScreen::SaveOrder() {
    const Waiter waiter = SelectedWaiter();
    if (waiter.id == NO_ID) {
        host_.ShowErrorBox(context_.Line(BarLines::kNoWaiterLine));
        return;
    }
    order_->SetEmployee(waiter.id);
    order_->SetTable(selectedTable_);
    order_->SetPaid(0);
    // Read before the save and the clear, for the activity line.
    const double total = order_->Total();
    try {
        if (order_->SaveBill(context_.Database(), context_.Settings().stockCheck) == -1) {
            return;
        }
    } catch (const UserError& refused) {
        // The stock message is a refusal of the order, shown in the own box; anything
        // else goes to the default error box.
        if (refused.Line() != OrderStore::kStockShortageLine) {
            throw;
        }
        host_.ShowErrorBox(refused.Text());
        return;
    }
    context_.Activity().SendActivityLine(context_.ActivityText(0) + waiter.fullName +
                                         QStringLiteral(", ") + labelSankTable->text() +
                                         QStringLiteral(", ") + GeneralNumber(total));
    if (context_.User().PrintNewBill()) {
        BillPrinting::PrintBill(context_, *order_, context_.Settings().printerRouting);
    }
    order_->ClearOrder();
    ReloadOrders();
    ShowUnpaidTotal(orders_->UnpaidTotal());
    btnSankSnimi->hide();
    btnSankOtkazi->hide();
    btnPrintCurrentBill->hide();
    ShowOrderTotal(0);
}

void BarScreen::CancelOrder() {
    order_->ClearOrder();
    btnSankSnimi->hide();
    btnSankOtkazi->hide();
    btnPrintCurrentBill->hide();
}

// List rows below 1 are ignored. Otherwise the row's bill is loaded into the order grid, and the
// print button shows only after a load that succeeds. A UserError becomes an info box and leaves
// print hidden.
void BarScreen::ViewOrder(int row) {
    btnPrintCurrentBill->hide();
    if (row < 1) {
        return;
    }
    try {
        order_->LoadBill(orders_->RowBillId(row), context_.Database());
    } catch (const UserError& error) {
        Prompts::Get().Info(error.Text());
        return;
    }
    ShowOrderTotal(order_->Total());
    btnPrintCurrentBill->show();
}

// Called by BarPayments after a payment or clear.
void BarScreen::AfterPayment() {
    ShowUnpaidTotal(orders_->UnpaidTotal());
    order_->ClearOrder();
    btnPrintCurrentBill->hide();
}

void BarScreen::PrintCurrentBill() {
    // An order whose first line has no menu id counts as empty and is not printed.
    if (order_->LineMenuId(1) == NO_ID) {
        return;
    }
    // A reprint needs the password of the bill's own employee, whatever the setting says.
    const int employeeId = order_->EmployeeId();
    const EmployeeStore employees(context_.Database());
    const std::optional<TEmployee> employee = employees.LoadEmployee(employeeId);
    const QString name = employee ? employee->UserName() : QString();
    // The prompt shows the caption and then the user name between slashes; a cancelled prompt
    // checks an empty password.
    const QString typed = Prompts::Get()
                              .AskPassword(context_.Line(BarLines::kPasswordPromptLine) +
                                           QStringLiteral(" /") + name + QLatin1Char('/'))
                              .value_or(QString());
    if (!employees.VerifyEmployeePassword(employeeId, typed)) {
        host_.ShowErrorBox(context_.Line(BillLines::kReprintRefusedLine));
        return;
    }
    BillPrinting::PrintBill(context_, *order_, context_.Settings().printerRouting);
}

}  // namespace corvena
