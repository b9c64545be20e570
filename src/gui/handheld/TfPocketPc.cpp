/*
 * Runs the waiter's handheld window, which moves through login, an order panel for building and
 * saving a bill for a table, and a table panel for listing, collecting and clearing that table's
 * bills. Controls are built lazily by Ui() the first time they are needed or shown, and Connect
 * wires their signals at that moment. FormActivate runs once on first activation: it prepares the
 * station, shows the login panel and fills the lists. order_ holds the order being built or the
 * bill loaded from the table list, so the two panels share it; orders_ holds the chosen table's
 * bills. sumTimer_ puts the panel caption back after ShowSum has shown a sum in the top bar.
 */
#include "gui/handheld/TfPocketPc.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "core/bar/BarCatalogStore.h"
#include "core/bar/OrderStore.h"
#include "core/bar/TSpisakTuraZaStoModel.h"
#include "core/bar/TStringGridTuraModel.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/common/UserError.h"
#include "core/staff/LoggedInUsers.h"
#include "core/station/PocketInitFile.h"
#include "core/station/StationContext.h"
#include "gui/bar/CollectAllOrders.h"
#include "gui/bar/TLCDLabel.h"
#include "gui/bills/BillPrinting.h"
#include "gui/handheld/HandheldLines.h"
#include "gui/handheld/HandheldPanels.h"
#include "gui/language/LanguageApplier.h"
#include "gui/language/LanguageBindings.h"
#include "gui/main/StationWindows.h"
#include "gui/main/TfMainMenu.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Prompts.h"

namespace corvena {

// A Qt::Tool window, which does not end the program when closed; closeEvent handles that.
TfPocketPc::TfPocketPc(StationContext& context, StationWindows& windows, QWidget* parent)
    : QWidget(parent, Qt::Tool), context_(context), windows_(windows) {
    setObjectName(QStringLiteral("fPocketPc"));
    QFont text = font();
    text.setPixelSize(kTextPixels);
    setFont(text);
    // Both models are children of the window, so they outlive the panels that display them.
    order_ = new TStringGridTuraModel(this);
    orders_ = new TSpisakTuraZaStoModel(this);
    sumTimer_ = new QTimer(this);
    sumTimer_->setSingleShot(true);
    // Single shot: each ShowSum restarts it, so the sum stays kSumShownMs after the latest one.
    sumTimer_->setInterval(kSumShownMs);

    // The controls are made when the window is first shown: a desktop station never
    // shows it.
    FormCreate();
}

TfPocketPc::~TfPocketPc() = default;

// Called only from Ui() when the controls are first built, so no signal is connected twice. The
// returnPressed lambdas pass Key_Return so the key checks in the KeyDown handlers succeed.
void TfPocketPc::Connect() {
    connect(ui_->btnLogin, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnLoginClick));
    connect(ui_->edLoginUserName, &QLineEdit::returnPressed, this,
            ErrorGuard::Slot([this] { edLoginUserNameKeyDown(Qt::Key_Return); }));
    connect(ui_->edLoginPassword, &QLineEdit::returnPressed, this,
            ErrorGuard::Slot([this] { edLoginPasswordKeyDown(Qt::Key_Return); }));
    connect(ui_->btnSwitch, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnSwitchClick));
    connect(ui_->cbGroup, &QComboBox::currentIndexChanged, this,
            ErrorGuard::Slot([this](int) { cbGroupChange(); }));
    connect(ui_->lbMenuItems, &QListWidget::itemClicked, this,
            ErrorGuard::Slot([this](QListWidgetItem*) { lbMenuItemsClick(); }));
    connect(ui_->gridTura, &QTableView::clicked, this,
            ErrorGuard::Slot([this](const QModelIndex& index) { gridTuraClick(index); }));
    connect(ui_->btnSankSnimi, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnSankSnimiClick));
    connect(ui_->btnSankOtkazi, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnSankOtkaziClick));
    connect(ui_->cbTables1, &QComboBox::currentIndexChanged, this,
            ErrorGuard::Slot([this](int) { cbTables1Change(); }));
    // Toggling the checkbox reloads the list exactly as a table change does.
    connect(ui_->checkSankSamoNeplaceni, &QCheckBox::clicked, this,
            ErrorGuard::Slot([this](bool) { cbTables1Change(); }));
    connect(
        ui_->gridSpisakTuraZaSto, &QTableView::clicked, this,
        ErrorGuard::Slot([this](const QModelIndex& index) { gridSpisakTuraZaStoClick(index); }));
    connect(ui_->btnSankNaplatiTuru, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnSankNaplatiTuruClick));
    connect(ui_->btnPrintCurrentBill, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnPrintCurrentBillClick));
    connect(ui_->btnSankNaplatiSve, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnSankNaplatiSveClick));
    connect(ui_->btnSankClear, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnSankClearClick));
    // The grid's tooltip follows the hint the model reports.
    connect(orders_, &TSpisakTuraZaStoModel::HintChanged, ui_->gridSpisakTuraZaSto,
            ErrorGuard::Slot(ui_->gridSpisakTuraZaSto, &QWidget::setToolTip));
    // When the sum has been shown long enough, the caption saved by the last ShowOrderPanel or
    // ShowTablePanel returns.
    connect(sumTimer_, &QTimer::timeout, this,
            ErrorGuard::Slot([this] { ui_->panelTop->setText(panelCaption_); }));
}

// Runs from the constructor, where ui_ is still null, so the clearing and orientation at the end
// are skipped there.
void TfPocketPc::FormCreate() {
    const DebugLog& log = context_.Log();
    QSize size(kDefaultWidth, kDefaultHeight);
    log.Write(QStringLiteral("create pocketPc - step1"));
    const PocketInitFile file =
        PocketInitFile::Load(context_.Folders().program + QStringLiteral("initPocketPCFile.vl"));
    log.Write(QStringLiteral("create pocketPc - step2"));
    // A read error is logged and the default size kept; a missing file also keeps the default.
    if (!file.error.isEmpty()) {
        log.Write(QStringLiteral("create pocketPc - step8") + file.error);
    } else if (file.found) {
        size = file.size;
        log.Write(QStringLiteral("create pocketPc - step3"));
    }
    // A size the screen cannot hold is fitted to its free area; the window is centred.
    QRect area(QPoint(0, 0), size);
    // Example: a file size of 800x1200 on a free area of 1920x1040 becomes 800x1040, centred in
    // that area.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        size = size.boundedTo(free.size());
        area = QRect(QPoint(0, 0), size);
        area.moveCenter(free.center());
    }
    resize(size);
    move(area.topLeft());
    if (ui_) {
        ui_->edLoginUserName->clear();
        ui_->edLoginPassword->clear();
        ApplyOrientation();
    }
}

// Both showEvent and changeEvent can call this. activated_ makes only the first call do the work.
void TfPocketPc::FormActivate() {
    if (activated_ || context_.terminateRequested) {
        return;
    }
    activated_ = true;
    if (windows_.mainMenu != nullptr) {
        windows_.mainMenu->FormActivate();
    }
    // Checked again because the main menu's FormActivate runs in between.
    if (context_.terminateRequested) {
        return;
    }
    // The waiter logs in with a password here, so collecting asks none; in this process
    // only, the desktop station keeps its stored choice.
    context_.User().TurnPasswordOffHere();
    if (windows_.mainMenu != nullptr) {
        if (auto* box =
                windows_.mainMenu->findChild<QCheckBox*>(QStringLiteral("checkPotrebnaSifra"))) {
            // The blocker keeps unchecking the box from firing its own handlers, which would undo
            // the change just made.
            const QSignalBlocker quiet(box);
            box->setChecked(false);
        }
    }
    if (context_.PocketMode()) {
        FitDialogs();
    }
    // Each Ui() call builds the controls if showEvent or setVisible has not done so yet.
    Ui().panelTop->hide();
    Ui().panelSank->hide();
    Ui().panelTables->hide();
    Ui().panelLogin->show();
    Ui().panelLogin->raise();
    // Login starts from an empty order, so nothing from an earlier session can be saved.
    order_->ClearOrder();
    ApplyLanguage(context_.Texts());
    setWindowTitle(HandheldLines::Caption());
    FillLists();
    Ui().edLoginUserName->setFocus();
}

void TfPocketPc::FitDialogs() {
    // The message boxes and questions of a handheld open over this window: finger-sized
    // buttons, its text size, and text wrapped to the window's width.
    const int textWidth = qMax(width() - 4 * kTarget, 4 * kTarget);
    // A style sheet replaces inherited fonts: the window's own text size is named too.
    // On this window only: the boxes parented to it take it; restyling every widget of the
    // hidden main window would double the start-up.
    setStyleSheet(QStringLiteral("QMessageBox, QDialog, #fPocketPc, #fPocketPc QWidget {"
                                 " font-size: %1px; }"
                                 "QMessageBox QPushButton, QDialog QPushButton {"
                                 " min-height: %2px; min-width: %3px; }"
                                 "QMessageBox QLabel { max-width: %4px; }")
                      .arg(kTextPixels)
                      .arg(kTarget)
                      .arg(2 * kTarget)
                      .arg(textWidth));
}

// The signal blockers stop a change signal for each item added. cbGroupChange then runs once for
// the group left selected.
void TfPocketPc::FillLists() {
    const BarCatalogStore store(context_.Database());
    {
        const QSignalBlocker quiet(Ui().cbGroup);
        Ui().cbGroup->clear();
        for (const CategoryEntry& category : store.Categories()) {
            Ui().cbGroup->addItem(category.name, category.id);
        }
    }
    cbGroupChange();
    const QList<TableEntry> tables = store.TablesByName();
    for (QComboBox* box : {Ui().cbTables, Ui().cbTables1}) {
        const QSignalBlocker quiet(box);
        box->clear();
        for (const TableEntry& table : tables) {
            box->addItem(table.name, table.id);
        }
        // No table is chosen after a refill. Adding a menu item then asks for a table, and the
        // table panel stays empty until one is picked.
        box->setCurrentIndex(-1);
    }
}

// Only the pointer is kept, so the lines must outlive the window. If the controls do not exist
// yet, Ui() applies the stored lines when it builds them.
void TfPocketPc::ApplyLanguage(const LanguageLines& lines) {
    order_->ApplyLanguage(lines);
    orders_->ApplyLanguage(lines);
    language_ = &lines;
    if (ui_) {
        LanguageApplier::Apply(this, LanguageBindings::PocketPc(), lines);
        LanguageApplier::ApplyLabels(this, lines);
    }
}

void TfPocketPc::btnLoginClick() {
    LoggedInUsers& users = context_.Users();
    const QString userName = Ui().edLoginUserName->text();
    // On failure the fields keep their text and focus returns to the user name.
    if (!users.AttemptLogin(userName, Ui().edLoginPassword->text())) {
        ShowError(context_.Line(HandheldLines::kWrongLoginLine));
        Ui().edLoginUserName->setFocus();
        return;
    }
    context_.Activity().SendActivityLine(context_.ActivityText(HandheldLines::kLoginActivity) +
                                         userName);
    Ui().edLoginUserName->clear();
    Ui().edLoginPassword->clear();
    const TEmployee& user = *users.CurrentUser();
    setWindowTitle(context_.Line(HandheldLines::kWelcomeLine) + QLatin1Char(' ') +
                   user.FirstName() + QLatin1Char(' ') + user.LastName());
    Ui().panelTop->show();
    Ui().panelLogin->hide();
    ShowOrderPanel();
}

void TfPocketPc::edLoginUserNameKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Ui().edLoginPassword->setFocus();
    }
}

void TfPocketPc::edLoginPasswordKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        btnLoginClick();
    }
}

// The timer is stopped so a pending sum timeout cannot overwrite the new caption.
void TfPocketPc::ShowOrderPanel() {
    Ui().panelSank->show();
    Ui().panelSank->raise();
    Ui().panelTables->hide();
    panelCaption_ = HandheldLines::OrderPanelCaption();
    sumTimer_->stop();
    Ui().panelTop->setText(panelCaption_);
    Ui().btnSwitch->show();
}

// Showing the table panel reloads the chosen table's bills, so the list is current on every
// switch.
void TfPocketPc::ShowTablePanel() {
    Ui().panelTables->show();
    Ui().panelTables->raise();
    Ui().panelSank->hide();
    panelCaption_ = HandheldLines::TablePanelCaption();
    sumTimer_->stop();
    Ui().panelTop->setText(panelCaption_);
    cbTables1Change();
}

void TfPocketPc::btnSwitchClick() {
    // Whichever panel is not visible now is the one shown.
    if (Ui().panelTables->isVisible()) {
        ShowOrderPanel();
    } else {
        ShowTablePanel();
    }
}

void TfPocketPc::ShowOrderTotal() {
    const auto& user = context_.Users().CurrentUser();
    // Reads as the user name, three spaces, the total line, "= " and the number; with no user
    // logged in the name part is empty.
    setWindowTitle((user ? user->UserName() : QString()) + QStringLiteral("   ") +
                   context_.Line(HandheldLines::kTotalLine) + QStringLiteral("= ") +
                   FormatNumber(context_.Settings().numberFormat, order_->Total()));
}

void TfPocketPc::cbGroupChange() {
    Ui().lbMenuItems->clear();
    // An empty group combo asks for NO_ID instead of reading an index that does not exist.
    const int groupId = Ui().cbGroup->count() == 0 ? NO_ID : Ui().cbGroup->currentData().toInt();
    for (const MenuItemEntry& item :
         BarCatalogStore(context_.Database()).MenuItemsOfCategory(groupId)) {
        auto* entry = new QListWidgetItem(item.name, Ui().lbMenuItems);
        entry->setData(Qt::UserRole, item.id);
        // Each entry is one target tall. The menu id is stored under Qt::UserRole, where
        // lbMenuItemsClick reads it.
        entry->setSizeHint(QSize(0, kTarget));
    }
}

void TfPocketPc::lbMenuItemsClick() {
    const QListWidgetItem* entry = Ui().lbMenuItems->currentItem();
    const int id = entry == nullptr ? NO_ID : entry->data(Qt::UserRole).toInt();
    // Read again: another station may have changed or removed the item since the list.
    const std::optional<MenuItemEntry> item = BarCatalogStore(context_.Database()).MenuItem(id);
    if (!item) {
        return;
    }
    // The item is checked before the table, so an entry that vanished is ignored silently, without
    // the no-table message.
    if (Ui().cbTables->currentIndex() < 0) {
        ShowError(context_.Line(HandheldLines::kNoTableLine));
        return;
    }
    // Each tap adds a quantity of 1.
    order_->AddLine(item->id, item->name, item->price, 1);
    ShowOrderTotal();
}

// Each tap on a line takes one unit off it. A UserError from the model is shown, and the total is
// still refreshed.
void TfPocketPc::gridTuraClick(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    try {
        order_->DecreaseLine(TStringGridTuraModel::GridRow(index), 1.0);
    } catch (const UserError& error) {
        ShowError(error.Text());
    }
    ShowOrderTotal();
}

void TfPocketPc::btnSankSnimiClick() {
    order_->SetEmployee(context_.Users().CurrentUserId());
    // With no table chosen the order is saved with NO_ID as its table.
    order_->SetTable(Ui().cbTables->currentIndex() < 0 ? NO_ID
                                                       : Ui().cbTables->currentData().toInt());
    order_->SetPaid(0);
    // Kept before saving because the order is cleared afterwards and the total goes into the
    // activity line.
    const double total = order_->Total();
    try {
        // A result of -1 returns early and keeps the order, so the waiter can change it and save
        // again.
        if (order_->SaveBill(context_.Database(), context_.Settings().stockCheck) == -1) {
            return;
        }
    } catch (const UserError& refused) {
        // Only a stock shortage is shown here; any other UserError goes on to the ErrorGuard
        // wrapping the slot.
        if (refused.Line() != OrderStore::kStockShortageLine) {
            throw;
        }
        ShowError(refused.Text());
        return;
    }
    const auto& user = context_.Users().CurrentUser();
    context_.Activity().SendActivityLine(context_.ActivityText(HandheldLines::kSavedActivity) +
                                         (user ? user->UserName() : QString()) +
                                         QStringLiteral(", ") + Ui().cbTables->currentText() +
                                         QStringLiteral(", ") + GeneralNumber(total));
    if (context_.User().PrintNewBill()) {
        BillPrinting::PrintBill(context_, *order_, context_.Settings().printerRouting);
    }
    order_->ClearOrder();
    ShowOrderTotal();
}

// Clears both the order and the table choice, so the next order needs a table again.
void TfPocketPc::btnSankOtkaziClick() {
    order_->ClearOrder();
    Ui().cbTables->setCurrentIndex(-1);
    ShowOrderTotal();
}

// Returns NO_ID without building the controls when ui_ is still null.
int TfPocketPc::SelectedTable1() const {
    if (!ui_ || ui_->cbTables1->currentIndex() < 0) {
        return NO_ID;
    }
    return ui_->cbTables1->currentData().toInt();
}

void TfPocketPc::ShowUnpaid(double value) {
    Ui().lcdNenaplaceno->ShowValue(value, context_.Settings().numberFormat);
}

// Zeroing and clearing first means that removing the table choice leaves an empty list and a zero
// display.
void TfPocketPc::cbTables1Change() {
    ShowUnpaid(0);
    orders_->ClearList();
    const int table = SelectedTable1();
    if (table == NO_ID) {
        return;
    }
    orders_->LoadOrders(table, !Ui().checkSankSamoNeplaceni->isChecked(), context_.Database());
    ShowUnpaid(orders_->UnpaidTotal());
}

void TfPocketPc::gridSpisakTuraZaStoClick(const QModelIndex& index) {
    // Hidden first, so the print button only shows while a bill from the list is loaded into
    // order_.
    Ui().btnPrintCurrentBill->hide();
    if (!index.isValid()) {
        return;
    }
    const int billId = orders_->RowBillId(TSpisakTuraZaStoModel::GridRow(index));
    if (billId == NO_ID) {
        return;
    }
    // This replaces whatever order_ held, including an unsaved order from the order panel.
    order_->LoadBill(billId, context_.Database());
    ShowOrderTotal();
    Ui().btnPrintCurrentBill->show();
}

// The display is refreshed from the model after the payment. order_ is cleared because it may hold
// the bill just paid.
void TfPocketPc::AfterPayment() {
    ShowUnpaid(orders_->UnpaidTotal());
    order_->ClearOrder();
    Ui().btnPrintCurrentBill->hide();
}

void TfPocketPc::btnSankNaplatiTuruClick() {
    const QModelIndex current = Ui().gridSpisakTuraZaSto->currentIndex();
    if (!current.isValid()) {
        return;
    }
    const int table = SelectedTable1();
    // An already paid row gets an information box. The activity line and AfterPayment follow for
    // every result.
    if (orders_->PayRow(TSpisakTuraZaStoModel::GridRow(current), table,
                        context_.Users().CurrentUserId(),
                        context_.Database()) == TSpisakTuraZaStoModel::PayRowResult::AlreadyPaid) {
        Prompts::Get().Info(orders_->AlreadyPaidMessage());
    }
    const auto& user = context_.Users().CurrentUser();
    context_.Activity().SendActivityLine(context_.ActivityText(HandheldLines::kCollectedActivity) +
                                         (user ? user->UserName() : QString()) +
                                         QStringLiteral(", ") + QString::number(table));
    AfterPayment();
}

void TfPocketPc::btnPrintCurrentBillClick() {
    // Nothing is printed when LineMenuId(1) gives NO_ID.
    if (order_->LineMenuId(1) == NO_ID) {
        return;
    }
    if (order_->EmployeeId() != context_.Users().CurrentUserId()) {
        ShowError(HandheldLines::OnlyOwnBills());
        return;
    }
    BillPrinting::PrintBill(context_, *order_, context_.Settings().printerRouting);
}

void TfPocketPc::btnSankNaplatiSveClick() {
    const int table = SelectedTable1();
    if (table == NO_ID) {
        return;
    }
    // CollectAllOrders gets callbacks instead of the widgets. reload reads the checkbox at the
    // moment it runs, not when the button was pressed.
    CollectAllOrders::Target target;
    target.orders = orders_;
    target.reload = [this, table] {
        orders_->LoadOrders(table, !Ui().checkSankSamoNeplaceni->isChecked(), context_.Database());
    };
    target.showUnpaid = [this](double value) { ShowUnpaid(value); };
    target.showSum = [this](const QString& text) { ShowSum(text); };
    target.showError = [this](const QString& text) { ShowError(text); };
    target.afterPayment = [this] { AfterPayment(); };
    CollectAllOrders::Run(context_, table, context_.Users().CurrentUserId(), target);
}

void TfPocketPc::btnSankClearClick() {
    const int table = SelectedTable1();
    if (table == NO_ID) {
        return;
    }
    orders_->ClearPaid(table, context_.Database());
    AfterPayment();
}

void TfPocketPc::ShowError(const QString& text) {
    Prompts::Get().Critical(text);
}

// The text replaces the panel caption in the top bar until sumTimer_ fires kSumShownMs later.
void TfPocketPc::ShowSum(const QString& text) {
    Ui().panelTop->setText(text);
    sumTimer_->start();
}

// Landscape means wider than tall: 640x480 lays the parts side by side, 480x640 stacks them.
void TfPocketPc::ApplyOrientation() {
    if (ui_) {
        ui_->ApplyOrientation(width() > height());
    }
}

// Builds the controls before QWidget shows the window, so its children exist when it first
// appears.
void TfPocketPc::setVisible(bool visible) {
    if (visible) {
        Ui();  // made before the window shows them
    }
    QWidget::setVisible(visible);
}

// On first use this builds the panels, connects them and hides every panel except login, so the
// login form is what first appears.
HandheldPanels& TfPocketPc::Ui() {
    if (ui_) {
        return *ui_;
    }
    ui_ = std::make_unique<HandheldPanels>(this, order_, orders_);
    Connect();
    ui_->panelTop->hide();
    ui_->panelSank->hide();
    ui_->panelTables->hide();
    ApplyOrientation();
    if (language_ != nullptr) {
        try {
            LanguageApplier::Apply(this, LanguageBindings::PocketPc(), *language_);
            LanguageApplier::ApplyLabels(this, *language_);
        } catch (const UserError& error) {
            ShowError(error.Text());
        }
    }
    return *ui_;
}

// Queued with a zero delay, so FormActivate runs after the show has finished. changeEvent may get
// there first, and activated_ stops a second run.
void TfPocketPc::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!activated_) {
        // The first activation; offscreen and some window systems never activate.
        QTimer::singleShot(0, this, ErrorGuard::Slot(this, &TfPocketPc::FormActivate));
    }
}

void TfPocketPc::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        ErrorGuard::Run([this] { FormActivate(); });
    }
}

void TfPocketPc::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyOrientation();
}

void TfPocketPc::closeEvent(QCloseEvent* event) {
    // A tool window does not end the program by itself: in pocket mode it is the program.
    if (context_.PocketMode()) {
        if (windows_.mainMenu != nullptr) {
            ErrorGuard::Run([this] { windows_.mainMenu->FormClose(); });
        }
        QCoreApplication::quit();
    }
    event->accept();
}

}  // namespace corvena
