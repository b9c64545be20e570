#include "gui/handheld/TfPocketPc.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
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
#include "gui/bar/BarWidgets.h"
#include "gui/bar/CollectAllOrders.h"
#include "gui/bar/TLCDLabel.h"
#include "gui/bills/BillPrinting.h"
#include "gui/handheld/HandheldLines.h"
#include "gui/language/LanguageApplier.h"
#include "gui/language/LanguageBindings.h"
#include "gui/main/StationWindows.h"
#include "gui/main/TfMainMenu.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/ReadOnlyGrid.h"

namespace corvena {

namespace {

constexpr int kLcdCells = 14;
constexpr int kGap = 6;

QToolButton* TouchButton(QWidget* parent, const QString& name, const QString& icon,
                         const QString& caption = {}) {
    QToolButton* button = BarWidgets::ActionButton(parent, name, icon, caption);
    button->setMinimumSize(TfPocketPc::kTarget, TfPocketPc::kTarget);
    button->setIconSize(QSize(32, 32));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

QComboBox* TouchCombo(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumHeight(TfPocketPc::kTarget);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

QTableView* TouchGrid(QWidget* parent, const QString& name) {
    QTableView* grid = ReadOnlyGrid(parent, name);
    grid->verticalHeader()->setMinimumSectionSize(TfPocketPc::kTarget);
    grid->verticalHeader()->setDefaultSectionSize(TfPocketPc::kTarget);
    grid->horizontalHeader()->setMinimumHeight(TfPocketPc::kTarget);
    grid->setShowGrid(false);
    grid->setMinimumHeight(3 * TfPocketPc::kTarget);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return grid;
}

QLabel* Caption(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setMinimumHeight(TfPocketPc::kTarget);
    return label;
}

}  // namespace

TfPocketPc::TfPocketPc(StationContext& context, StationWindows& windows, QWidget* parent)
    : QWidget(parent, Qt::Tool), context_(context), windows_(windows) {
    setObjectName(QStringLiteral("fPocketPc"));
    QFont text = font();
    text.setPixelSize(kTextPixels);
    setFont(text);
    order_ = new TStringGridTuraModel(this);
    orders_ = new TSpisakTuraZaStoModel(this);
    sumTimer_ = new QTimer(this);
    sumTimer_->setSingleShot(true);
    sumTimer_->setInterval(kSumShownMs);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    panelTop = new QLabel(this);
    panelTop->setObjectName(QStringLiteral("panelTop"));
    panelTop->setFixedHeight(kTarget + 2 * kGap);
    panelTop->setIndent(kGap);
    panelTop->setAutoFillBackground(true);
    panelTop->setFrameShape(QFrame::Panel);
    panelTop->setFrameShadow(QFrame::Raised);
    auto* topRow = new QHBoxLayout(panelTop);
    topRow->setContentsMargins(kGap, kGap, kGap, kGap);
    topRow->addStretch(1);
    panelTopRight = new QWidget(panelTop);
    panelTopRight->setObjectName(QStringLiteral("panelTopRight"));
    auto* rightRow = new QHBoxLayout(panelTopRight);
    rightRow->setContentsMargins(0, 0, 0, 0);
    btnSwitch = new QPushButton(QStringLiteral("--->"), panelTopRight);
    btnSwitch->setObjectName(QStringLiteral("btnSwitch"));
    btnSwitch->setMinimumSize(2 * kTarget, kTarget);
    btnSwitch->setFocusPolicy(Qt::NoFocus);
    rightRow->addWidget(btnSwitch);
    topRow->addWidget(panelTopRight);
    root->addWidget(panelTop);

    // A size smaller than the controls need scrolls; the targets keep their size.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrollPocket"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll_);
    body->setObjectName(QStringLiteral("panelPocketBody"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    BuildLogin(body);
    BuildOrderPanel(body);
    BuildTablePanel(body);
    for (QWidget* panel : {panelLogin, panelSank, panelTables}) {
        bodyLayout->addWidget(panel);
    }
    scroll_->setWidget(body);
    root->addWidget(scroll_, 1);
    Connect();
    panelTop->hide();
    panelSank->hide();
    panelTables->hide();
    FormCreate();
}

TfPocketPc::~TfPocketPc() = default;

void TfPocketPc::BuildLogin(QWidget* body) {
    panelLogin = new QWidget(body);
    panelLogin->setObjectName(QStringLiteral("panelLogin"));
    auto* layout = new QVBoxLayout(panelLogin);
    layout->setContentsMargins(2 * kGap, 2 * kGap, 2 * kGap, 2 * kGap);
    layout->setSpacing(kGap);
    LabelLoginUserName =
        Caption(panelLogin, QStringLiteral("LabelLoginUserName"), QStringLiteral("Korisnicko ime"));
    edLoginUserName = new QLineEdit(panelLogin);
    edLoginUserName->setObjectName(QStringLiteral("edLoginUserName"));
    labelLoginPassword =
        Caption(panelLogin, QStringLiteral("labelLoginPassword"), QStringLiteral("Lozinka"));
    edLoginPassword = new QLineEdit(panelLogin);
    edLoginPassword->setObjectName(QStringLiteral("edLoginPassword"));
    edLoginPassword->setEchoMode(QLineEdit::Password);
    btnLogin = new QPushButton(QStringLiteral("Login"), panelLogin);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    for (QWidget* w : {static_cast<QWidget*>(edLoginUserName),
                       static_cast<QWidget*>(edLoginPassword), static_cast<QWidget*>(btnLogin)}) {
        w->setMinimumHeight(kTarget);
    }
    btnLogin->setMinimumWidth(3 * kTarget);
    layout->addWidget(LabelLoginUserName);
    layout->addWidget(edLoginUserName);
    layout->addWidget(labelLoginPassword);
    layout->addWidget(edLoginPassword);
    layout->addSpacing(kGap);
    layout->addWidget(btnLogin, 0, Qt::AlignRight);
    layout->addStretch(1);
}

void TfPocketPc::BuildOrderPanel(QWidget* body) {
    panelSank = new QWidget(body);
    panelSank->setObjectName(QStringLiteral("panelSank"));
    auto* layout = new QVBoxLayout(panelSank);
    layout->setContentsMargins(kGap, kGap, kGap, kGap);
    layout->setSpacing(kGap);
    auto* top = new QWidget(panelSank);
    top->setObjectName(QStringLiteral("panelSankTop"));
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(kGap);
    Flabel26 = Caption(top, QStringLiteral("Flabel26"), QStringLiteral("Sto"));
    cbTables = TouchCombo(top, QStringLiteral("cbTables"));
    btnSankSnimi = TouchButton(top, QStringLiteral("btnSankSnimi"), {}, QStringLiteral("OK"));
    btnSankOtkazi = TouchButton(top, QStringLiteral("btnSankOtkazi"), {}, QStringLiteral("NO"));
    for (QToolButton* b : {btnSankSnimi, btnSankOtkazi}) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setMinimumWidth(kTarget + 16);
    }
    topRow->addWidget(Flabel26);
    topRow->addWidget(cbTables, 1);
    topRow->addWidget(btnSankSnimi);
    topRow->addWidget(btnSankOtkazi);
    layout->addWidget(top);

    sankMiddle_ = new QBoxLayout(QBoxLayout::TopToBottom);
    sankMiddle_->setSpacing(kGap);
    gridTura = TouchGrid(panelSank, QStringLiteral("gridTura"));
    gridTura->setModel(order_);
    gridTura->setColumnHidden(TStringGridTuraModel::ColMenuId, true);
    gridTura->horizontalHeader()->setSectionResizeMode(TStringGridTuraModel::ColName,
                                                       QHeaderView::Stretch);
    for (int c : {TStringGridTuraModel::ColQuantity, TStringGridTuraModel::ColPrice,
                  TStringGridTuraModel::ColAmount}) {
        gridTura->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    sankMiddle_->addWidget(gridTura, 3);
    auto* bottom = new QWidget(panelSank);
    bottom->setObjectName(QStringLiteral("panelSankBottom"));
    auto* bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(0, 0, 0, 0);
    bottomColumn->setSpacing(kGap);
    cbGroup = TouchCombo(bottom, QStringLiteral("cbGroup"));
    lbMenuItems = new QListWidget(bottom);
    lbMenuItems->setObjectName(QStringLiteral("lbMenuItems"));
    lbMenuItems->setMinimumHeight(3 * kTarget);
    lbMenuItems->setUniformItemSizes(true);
    bottomColumn->addWidget(cbGroup);
    bottomColumn->addWidget(lbMenuItems, 1);
    sankMiddle_->addWidget(bottom, 2);
    layout->addLayout(sankMiddle_, 1);
}

void TfPocketPc::BuildTablePanel(QWidget* body) {
    panelTables = new QWidget(body);
    panelTables->setObjectName(QStringLiteral("panelTables"));
    auto* layout = new QVBoxLayout(panelTables);
    layout->setContentsMargins(kGap, kGap, kGap, kGap);
    layout->setSpacing(kGap);
    auto* top = new QWidget(panelTables);
    top->setObjectName(QStringLiteral("panelTablesTop"));
    auto* topGrid = new QGridLayout(top);
    topGrid->setContentsMargins(0, 0, 0, 0);
    topGrid->setSpacing(kGap);
    Flabel1 = Caption(top, QStringLiteral("Flabel1"), QStringLiteral("Sto"));
    cbTables1 = TouchCombo(top, QStringLiteral("cbTables1"));
    checkSankSamoNeplaceni =
        new QCheckBox(QStringLiteral("Prikazi samo nenaplacene narudzbine"), top);
    checkSankSamoNeplaceni->setObjectName(QStringLiteral("checkSankSamoNeplaceni"));
    checkSankSamoNeplaceni->setMinimumHeight(kTarget);
    checkSankSamoNeplaceni->setChecked(true);
    checkSankSamoNeplaceni->setStyleSheet(
        QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; }"));
    topGrid->addWidget(Flabel1, 0, 0);
    topGrid->addWidget(cbTables1, 0, 1);
    topGrid->addWidget(checkSankSamoNeplaceni, 1, 0, 1, 2);
    topGrid->setColumnStretch(1, 1);
    layout->addWidget(top);

    tablesMiddle_ = new QBoxLayout(QBoxLayout::TopToBottom);
    tablesMiddle_->setSpacing(kGap);
    gridSpisakTuraZaSto = TouchGrid(panelTables, QStringLiteral("gridSpisakTuraZaSto"));
    gridSpisakTuraZaSto->setModel(orders_);
    for (int c : {TSpisakTuraZaStoModel::ColBillId, TSpisakTuraZaStoModel::ColPaidFlag,
                  TSpisakTuraZaStoModel::ColSpare}) {
        gridSpisakTuraZaSto->setColumnHidden(c, true);
    }
    tablesMiddle_->addWidget(gridSpisakTuraZaSto, 3);
    auto* bottom = new QWidget(panelTables);
    bottom->setObjectName(QStringLiteral("panelTablesBottom"));
    auto* bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(0, 0, 0, 0);
    bottomColumn->setSpacing(kGap);
    lcdNenaplaceno = new TLCDLabel(kLcdCells, bottom);
    lcdNenaplaceno->setObjectName(QStringLiteral("lcdNenaplaceno"));
    lcdNenaplaceno->SetLitColour(QColor(0xFF, 0x80, 0x30));
    lcdNenaplaceno->setFixedHeight(qMax(lcdNenaplaceno->sizeHint().height(), kTarget));
    lcdNenaplaceno->setToolTip(QStringLiteral("Ukupan iznos nenaplacenih narudzbina"));
    // Beside the list (landscape) the display and the buttons sit at the bottom.
    bottomColumn->addStretch(1);
    bottomColumn->addWidget(lcdNenaplaceno, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(kGap);
    // The bar screen's pictures, so a waiter knows them from the counter.
    btnSankNaplatiTuru =
        TouchButton(bottom, QStringLiteral("btnSankNaplatiTuru"), QStringLiteral("pay_one"));
    btnPrintCurrentBill =
        TouchButton(bottom, QStringLiteral("btnPrintCurrentBill"), QStringLiteral("print"));
    btnSankNaplatiSve =
        TouchButton(bottom, QStringLiteral("btnSankNaplatiSve"), QStringLiteral("pay_all"));
    btnSankClear =
        TouchButton(bottom, QStringLiteral("btnSankClear"), QStringLiteral("clear_table"));
    for (QToolButton* b :
         {btnSankNaplatiTuru, btnPrintCurrentBill, btnSankNaplatiSve, btnSankClear}) {
        buttons->addWidget(b);
    }
    bottomColumn->addLayout(buttons);
    tablesMiddle_->addWidget(bottom, 0);
    layout->addLayout(tablesMiddle_, 1);
    btnPrintCurrentBill->hide();
}

void TfPocketPc::Connect() {
    connect(btnLogin, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnLoginClick));
    connect(edLoginUserName, &QLineEdit::returnPressed, this,
            ErrorGuard::Slot([this] { edLoginUserNameKeyDown(Qt::Key_Return); }));
    connect(edLoginPassword, &QLineEdit::returnPressed, this,
            ErrorGuard::Slot([this] { edLoginPasswordKeyDown(Qt::Key_Return); }));
    connect(btnSwitch, &QPushButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnSwitchClick));
    connect(cbGroup, &QComboBox::currentIndexChanged, this,
            ErrorGuard::Slot([this](int) { cbGroupChange(); }));
    connect(lbMenuItems, &QListWidget::itemClicked, this,
            ErrorGuard::Slot([this](QListWidgetItem*) { lbMenuItemsClick(); }));
    connect(gridTura, &QTableView::clicked, this,
            ErrorGuard::Slot([this](const QModelIndex& index) { gridTuraClick(index); }));
    connect(btnSankSnimi, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnSankSnimiClick));
    connect(btnSankOtkazi, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnSankOtkaziClick));
    connect(cbTables1, &QComboBox::currentIndexChanged, this,
            ErrorGuard::Slot([this](int) { cbTables1Change(); }));
    connect(checkSankSamoNeplaceni, &QCheckBox::clicked, this,
            ErrorGuard::Slot([this](bool) { cbTables1Change(); }));
    connect(
        gridSpisakTuraZaSto, &QTableView::clicked, this,
        ErrorGuard::Slot([this](const QModelIndex& index) { gridSpisakTuraZaStoClick(index); }));
    connect(btnSankNaplatiTuru, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnSankNaplatiTuruClick));
    connect(btnPrintCurrentBill, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnPrintCurrentBillClick));
    connect(btnSankNaplatiSve, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnSankNaplatiSveClick));
    connect(btnSankClear, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &TfPocketPc::btnSankClearClick));
    connect(orders_, &TSpisakTuraZaStoModel::HintChanged, gridSpisakTuraZaSto,
            ErrorGuard::Slot(gridSpisakTuraZaSto, &QWidget::setToolTip));
    connect(sumTimer_, &QTimer::timeout, this,
            ErrorGuard::Slot([this] { panelTop->setText(panelCaption_); }));
}

void TfPocketPc::FormCreate() {
    const DebugLog& log = context_.Log();
    QSize size(kDefaultWidth, kDefaultHeight);
    log.Write(QStringLiteral("create pocketPc - step1"));
    const PocketInitFile file =
        PocketInitFile::Load(context_.Folders().program + QStringLiteral("initPocketPCFile.vl"));
    log.Write(QStringLiteral("create pocketPc - step2"));
    if (!file.error.isEmpty()) {
        log.Write(QStringLiteral("create pocketPc - step8") + file.error);
    } else if (file.found) {
        size = file.size;
        log.Write(QStringLiteral("create pocketPc - step3"));
    }
    // A size the screen cannot hold is fitted to its free area; the window is centred.
    QRect area(QPoint(0, 0), size);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        size = size.boundedTo(free.size());
        area = QRect(QPoint(0, 0), size);
        area.moveCenter(free.center());
    }
    resize(size);
    move(area.topLeft());
    edLoginUserName->clear();
    edLoginPassword->clear();
    ApplyOrientation();
}

void TfPocketPc::FormActivate() {
    if (activated_ || context_.terminateRequested) {
        return;
    }
    activated_ = true;
    if (windows_.mainMenu != nullptr) {
        windows_.mainMenu->FormActivate();
    }
    if (context_.terminateRequested) {
        return;
    }
    // The waiter logs in with a password here, so collecting asks none; in this process
    // only, the desktop station keeps its stored choice.
    context_.User().TurnPasswordOffHere();
    if (windows_.mainMenu != nullptr) {
        if (auto* box =
                windows_.mainMenu->findChild<QCheckBox*>(QStringLiteral("checkPotrebnaSifra"))) {
            const QSignalBlocker quiet(box);
            box->setChecked(false);
        }
    }
    if (context_.PocketMode()) {
        FitDialogs();
    }
    panelTop->hide();
    panelSank->hide();
    panelTables->hide();
    panelLogin->show();
    panelLogin->raise();
    order_->ClearOrder();
    ApplyLanguage(context_.Texts());
    setWindowTitle(HandheldLines::Caption());
    FillLists();
    edLoginUserName->setFocus();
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

void TfPocketPc::FillLists() {
    const BarCatalogStore store(context_.Database());
    {
        const QSignalBlocker quiet(cbGroup);
        cbGroup->clear();
        for (const CategoryEntry& category : store.Categories()) {
            cbGroup->addItem(category.name, category.id);
        }
    }
    cbGroupChange();
    const QList<TableEntry> tables = store.TablesByName();
    for (QComboBox* box : {cbTables, cbTables1}) {
        const QSignalBlocker quiet(box);
        box->clear();
        for (const TableEntry& table : tables) {
            box->addItem(table.name, table.id);
        }
        box->setCurrentIndex(-1);
    }
}

void TfPocketPc::ApplyLanguage(const LanguageLines& lines) {
    order_->ApplyLanguage(lines);
    orders_->ApplyLanguage(lines);
    LanguageApplier::Apply(this, LanguageBindings::PocketPc(), lines);
    LanguageApplier::ApplyLabels(this, lines);
}

void TfPocketPc::btnLoginClick() {
    LoggedInUsers& users = context_.Users();
    const QString userName = edLoginUserName->text();
    if (!users.AttemptLogin(userName, edLoginPassword->text())) {
        ShowError(context_.Line(HandheldLines::kWrongLoginLine));
        edLoginUserName->setFocus();
        return;
    }
    context_.Activity().SendActivityLine(context_.ActivityText(HandheldLines::kLoginActivity) +
                                         userName);
    edLoginUserName->clear();
    edLoginPassword->clear();
    const TEmployee& user = *users.CurrentUser();
    setWindowTitle(context_.Line(HandheldLines::kWelcomeLine) + QLatin1Char(' ') +
                   user.FirstName() + QLatin1Char(' ') + user.LastName());
    panelTop->show();
    panelLogin->hide();
    ShowOrderPanel();
}

void TfPocketPc::edLoginUserNameKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        edLoginPassword->setFocus();
    }
}

void TfPocketPc::edLoginPasswordKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        btnLoginClick();
    }
}

void TfPocketPc::ShowOrderPanel() {
    panelSank->show();
    panelSank->raise();
    panelTables->hide();
    panelCaption_ = HandheldLines::OrderPanelCaption();
    sumTimer_->stop();
    panelTop->setText(panelCaption_);
    btnSwitch->show();
}

void TfPocketPc::ShowTablePanel() {
    panelTables->show();
    panelTables->raise();
    panelSank->hide();
    panelCaption_ = HandheldLines::TablePanelCaption();
    sumTimer_->stop();
    panelTop->setText(panelCaption_);
    cbTables1Change();
}

void TfPocketPc::btnSwitchClick() {
    if (panelTables->isVisible()) {
        ShowOrderPanel();
    } else {
        ShowTablePanel();
    }
}

void TfPocketPc::ShowOrderTotal() {
    const auto& user = context_.Users().CurrentUser();
    setWindowTitle((user ? user->UserName() : QString()) + QStringLiteral("   ") +
                   context_.Line(HandheldLines::kTotalLine) + QStringLiteral("= ") +
                   FormatNumber(context_.Settings().numberFormat, order_->Total()));
}

void TfPocketPc::cbGroupChange() {
    lbMenuItems->clear();
    const int groupId = cbGroup->count() == 0 ? NO_ID : cbGroup->currentData().toInt();
    for (const MenuItemEntry& item :
         BarCatalogStore(context_.Database()).MenuItemsOfCategory(groupId)) {
        auto* entry = new QListWidgetItem(item.name, lbMenuItems);
        entry->setData(Qt::UserRole, item.id);
        entry->setSizeHint(QSize(0, kTarget));
    }
}

void TfPocketPc::lbMenuItemsClick() {
    const QListWidgetItem* entry = lbMenuItems->currentItem();
    const int id = entry == nullptr ? NO_ID : entry->data(Qt::UserRole).toInt();
    // Read again: another station may have changed or removed the item since the list.
    const std::optional<MenuItemEntry> item = BarCatalogStore(context_.Database()).MenuItem(id);
    if (!item) {
        return;
    }
    if (cbTables->currentIndex() < 0) {
        ShowError(context_.Line(HandheldLines::kNoTableLine));
        return;
    }
    order_->AddLine(item->id, item->name, item->price, 1);
    ShowOrderTotal();
}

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
    order_->SetTable(cbTables->currentIndex() < 0 ? NO_ID : cbTables->currentData().toInt());
    order_->SetPaid(0);
    const double total = order_->Total();
    try {
        if (order_->SaveBill(context_.Database(), context_.Settings().stockCheck) == -1) {
            return;
        }
    } catch (const UserError& refused) {
        if (refused.Line() != OrderStore::kStockShortageLine) {
            throw;
        }
        ShowError(refused.Text());
        return;
    }
    const auto& user = context_.Users().CurrentUser();
    context_.Activity().SendActivityLine(context_.ActivityText(HandheldLines::kSavedActivity) +
                                         (user ? user->UserName() : QString()) +
                                         QStringLiteral(", ") + cbTables->currentText() +
                                         QStringLiteral(", ") + GeneralNumber(total));
    if (context_.User().PrintNewBill()) {
        BillPrinting::PrintBill(context_, *order_, context_.Settings().printerRouting);
    }
    order_->ClearOrder();
    ShowOrderTotal();
}

void TfPocketPc::btnSankOtkaziClick() {
    order_->ClearOrder();
    cbTables->setCurrentIndex(-1);
    ShowOrderTotal();
}

int TfPocketPc::SelectedTable1() const {
    return cbTables1->currentIndex() < 0 ? NO_ID : cbTables1->currentData().toInt();
}

void TfPocketPc::ShowUnpaid(double value) {
    lcdNenaplaceno->ShowValue(value, context_.Settings().numberFormat);
}

void TfPocketPc::cbTables1Change() {
    ShowUnpaid(0);
    orders_->ClearList();
    const int table = SelectedTable1();
    if (table == NO_ID) {
        return;
    }
    orders_->LoadOrders(table, !checkSankSamoNeplaceni->isChecked(), context_.Database());
    ShowUnpaid(orders_->UnpaidTotal());
}

void TfPocketPc::gridSpisakTuraZaStoClick(const QModelIndex& index) {
    btnPrintCurrentBill->hide();
    if (!index.isValid()) {
        return;
    }
    const int billId = orders_->RowBillId(TSpisakTuraZaStoModel::GridRow(index));
    if (billId == NO_ID) {
        return;
    }
    order_->LoadBill(billId, context_.Database());
    ShowOrderTotal();
    btnPrintCurrentBill->show();
}

void TfPocketPc::AfterPayment() {
    ShowUnpaid(orders_->UnpaidTotal());
    order_->ClearOrder();
    btnPrintCurrentBill->hide();
}

void TfPocketPc::btnSankNaplatiTuruClick() {
    const QModelIndex current = gridSpisakTuraZaSto->currentIndex();
    if (!current.isValid()) {
        return;
    }
    const int table = SelectedTable1();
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
    CollectAllOrders::Target target;
    target.orders = orders_;
    target.reload = [this, table] {
        orders_->LoadOrders(table, !checkSankSamoNeplaceni->isChecked(), context_.Database());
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

void TfPocketPc::ShowSum(const QString& text) {
    panelTop->setText(text);
    sumTimer_->start();
}

void TfPocketPc::ApplyOrientation() {
    const bool landscape = width() > height();
    const auto direction = landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    sankMiddle_->setDirection(direction);
    tablesMiddle_->setDirection(direction);
}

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
