/*
 * The station's main window: the constructor builds the frame, the screen table, the search and
 * title timers, the bar code input and the keys, then runs the creation sequence; the first
 * activation runs the activation sequence once, guarded by `activated_`. Toolbar commands arrive
 * in `Execute`, which opens screens over refreshed caches, opens the catalogue dialogs or exits.
 * `current_` is shared state: it decides which screen the search timer refreshes, which screen
 * gets scanned bar codes and which panel a resize shows again. Screens built after the start are
 * connected and brought up to date through `LateScreenSteps`, and a step's `UserError` is shown in
 * an error box by `ShowingFailure`.
 */
#include "gui/main/TfMainMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "core/bills/BillTemplateStore.h"
#include "core/common/UserError.h"
#include "core/db/ChangeStamps.h"
#include "core/db/TCache.h"
#include "core/staff/EmployeeLoginList.h"
#include "core/staff/LoggedInUsers.h"
#include "core/station/ProductInfo.h"
#include "core/station/StationContext.h"
#include "gui/admin/AdministrationScreen.h"
#include "gui/bar/BarScreen.h"
#include "gui/bills/BillPrinting.h"
#include "gui/catalogue/TfPopUp.h"
#include "gui/catalogue/WarehouseEntryScreen.h"
#include "gui/language/MainWindowLanguage.h"
#include "gui/main/BarCodeInput.h"
#include "gui/main/CacheBindings.h"
#include "gui/main/FrameButtons.h"
#include "gui/main/LateScreenSteps.h"
#include "gui/main/LoginToolbar.h"
#include "gui/main/MainFrame.h"
#include "gui/main/MainWindowKeys.h"
#include "gui/main/ScreenTable.h"
#include "gui/main/StartupSequence.h"
#include "gui/main/StationWindows.h"
#include "gui/main/TitleLine.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/HelpLauncher.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/WindowLook.h"
#include "gui/staff/LoginScreen.h"

namespace corvena {

namespace {

constexpr int kBorder = MainFrame::kBorder;

// The screens whose list the search timer runs again.
bool HasFilteredList(Screen screen) {
    // Any other screen, such as the bar, login, administration or none, returns false, so the
    // search timer leaves it alone.
    switch (screen) {
        case Screen::Employees:
        case Screen::MenuItems:
        case Screen::WorkTime:
        case Screen::Takings:
        case Screen::Stock:
        case Screen::Sold:
        case Screen::Salaries:
        case Screen::PrintedBills:
        case Screen::Warehouse:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The order of steps matters: `frameButtons_` exists only after `BuildFrame`, `lateSteps_` must
// exist before the screen table because its callback `ScreenBuilt` replays through it, `keys_`
// needs both the screen table and the bar code input, and `FormCreate` runs last, over a fully
// built window.
TfMainMenu::TfMainMenu(StationContext& context, StationWindows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), context_(context), windows_(windows) {
    // Registered first, so every step run from this constructor, the creation sequence included,
    // finds the main window in `windows_`.
    windows_.mainMenu = this;
    setObjectName(QStringLiteral("fMainMenu"));
    setMinimumSize(500, 320);
    resize(kDesignWidth, kDesignHeight);
    ApplyWindowLook(this, QColor(0xF0, 0xF0, 0xF0));
    BuildFrame();
    frameButtons_->CentreWindow();
    lateSteps_ = std::make_unique<LateScreenSteps>(context_);
    screens_ = std::make_unique<ScreenTable>(
        context_, *this, this, [this](StationScreen* screen) { ScreenBuilt(screen); });
    LoginScreen* login = screens_->Login();
    connect(login, &LoginScreen::LoggedIn, this, ErrorGuard::Slot(this, &TfMainMenu::AfterLogin));
    connect(login, &LoginScreen::LoggedOut, this, ErrorGuard::Slot(this, &TfMainMenu::AfterLogout));

    // A single-shot timer that a filter change starts only when it is idle, so a burst of edits
    // gives one refresh `kSearchMs` after its first edit: changes at 0, 100 and 300 ms give one
    // refresh at 400 ms.
    searchTimer_ = new QTimer(this);
    searchTimer_->setSingleShot(true);
    searchTimer_->setInterval(kSearchMs);
    connect(searchTimer_, &QTimer::timeout, this,
            ErrorGuard::Slot(this, &TfMainMenu::SearchTimerFired));
    // Only the screens built so far; a screen built later is connected in `ScreenBuilt`.
    for (StationScreen* screen : screens_->Built()) {
        ConnectScreen(screen);
    }
    titleTimer_ = new QTimer(this);
    titleTimer_->setSingleShot(true);
    // Fires once; a product title of 10 characters or fewer leaves the display name and window
    // title as they were.
    connect(titleTimer_, &QTimer::timeout, this, ErrorGuard::Slot([this] {
                const QString title = ProductInfo::Title();
                if (title.size() > 10) {
                    QGuiApplication::setApplicationDisplayName(title);
                    setWindowTitle(title);
                }
            }));
    titleTimer_->start(kTitleTimerMs);
    // The callback's result tells the input whether the code was used; see `BarCodeScanned`.
    barCode_ = new BarCodeInput(this, [this](const QString& code) { return BarCodeScanned(code); });
    keys_ = new MainWindowKeys(this, *this, *screens_, *barCode_);
    FormCreate();
}

// Also reached after `FormClose` has already stopped the keys on a normal close.
TfMainMenu::~TfMainMenu() {
    keys_->Stop();
}

void TfMainMenu::BuildFrame() {
    title_ = new TitleLine(this);
    frameButtons_ = new FrameButtons(*this);

    toolbar_ = new LoginToolbar(this, context_.Texts());
    // Every menu command and icon press from the toolbar runs under `ErrorGuard`.
    connect(toolbar_, &LoginToolbar::Command, this, ErrorGuard::Slot(this, &TfMainMenu::Execute));
    connect(toolbar_, &LoginToolbar::AdministrationPressed, this,
            ErrorGuard::Slot(this, &TfMainMenu::AdministrationPressed));
}

void TfMainMenu::ConnectScreen(StationScreen* screen) {
    connect(screen, &StationScreen::FilterChanged, this, ErrorGuard::Slot([this] {
                if (!searchTimer_->isActive()) {
                    searchTimer_->start();
                }
            }));
}

// A late screen is hidden and placed like the others in `LayoutScreenPanels`, then gets every
// creation step already run, so it matches the screens built at start.
void TfMainMenu::ScreenBuilt(StationScreen* screen) {
    ConnectScreen(screen);
    screen->hide();
    screen->setGeometry(kBorder, 77, width() - 2 * kBorder, height() - 86);
    lateSteps_->Replay(screen);
}

// These three hand the built screens to `lateSteps_`, which also keeps the step for screens built
// afterwards.
void TfMainMenu::ApplyCreationSettings(const StartingDates& dates) {
    lateSteps_->ApplyCreationSettings(dates, screens_->Built());
}

void TfMainMenu::FillLanguageList(const QStringList& files, const QString& selected) {
    lateSteps_->FillLanguageList(files, selected, screens_->Built());
}

// The main window's own children lose the printer routing too, not only the screens.
void TfMainMenu::HidePrinterRouting() {
    AdministrationScreen::HidePrinterRoutingIn(this);
    lateSteps_->HidePrinterRouting(screens_->Built());
}

StationScreen* TfMainMenu::ScreenPanel(Screen screen) const {
    return screens_->Panel(screen);
}

TopMenus* TfMainMenu::Menus() const {
    return toolbar_->Menus();
}

IconRow* TfMainMenu::Icons() const {
    return toolbar_->Icons();
}

void TfMainMenu::FormCreate() {
    StartupSequence(*this).Create();
}

// `activated_` is set before the sequence runs, so an activation event raised while it runs
// returns at once; with termination requested the sequence never runs.
void TfMainMenu::FormActivate() {
    if (activated_ || context_.terminateRequested) {
        return;
    }
    activated_ = true;
    StartupSequence(*this).Activate();
}

// `closed_` makes a second close a no-op, as when `Execute` closes the window and then the
// application ends. Work time is closed first, then the keys stop, then the activity sender gets
// its grace period.
void TfMainMenu::FormClose() {
    if (closed_) {
        return;
    }
    closed_ = true;
    CloseAllWorkTime();
    keys_->Stop();
    // What the sender cannot deliver now stays in its spool for the next start.
    context_.Activity().Stop(ActivityClient::kCloseGraceMs);
}

// The bindings and change handlers are registered before `cache.LoadStampNames()`, so the loads it
// triggers already reach them.
void TfMainMenu::LoadStampNames() {
    TCache& cache = context_.Cache();
    // A bar screen not built yet has no buttons to free; it builds them when first opened.
    const ScreenTable* screens = screens_.get();
    CacheBindings::Connect(cache, this, context_.Texts(),
                           {[screens] {
                                if (BarScreen* bar = screens->BarIfBuilt()) {
                                    bar->CategoriesChanged();
                                }
                            },
                            [screens] {
                                if (BarScreen* bar = screens->BarIfBuilt()) {
                                    bar->MenuChanged();
                                }
                            }});
    // Screens built later get the lists loaded so far.
    for (const QString& name :
         {ChangeStamps::kEmployees, ChangeStamps::kCategories, ChangeStamps::kWarehouse}) {
        // `name` is captured by value, so each handler reports its own list.
        cache.OnChanged(name, [this, name] { lateSteps_->ListLoaded(name); });
    }
    cache.LoadStampNames();
}

// Only an administrator's login turns admin mode on; an ordinary login leaves it as it was, and
// only an administrator's logout turns it off.
void TfMainMenu::AfterLogin(bool administrator) {
    if (administrator) {
        context_.Users().SetAdminMode(true);
    }
    toolbar_->AfterLogin(administrator);
    RebuildWaiterButtons();
}

void TfMainMenu::RebuildWaiterButtons() {
    if (BarScreen* bar = screens_->BarIfBuilt()) {
        bar->RebuildWaiterButtons();
    }
}

void TfMainMenu::AfterLogout(bool administrator, bool nobodyLeft) {
    if (administrator) {
        context_.Users().SetAdminMode(false);
    }
    toolbar_->AfterLogout(administrator, nobodyLeft);
    RebuildWaiterButtons();
}

void TfMainMenu::LoadTemplate() {
    try {
        // With no stored template the current bill layout stays.
        if (const auto stored = BillTemplateStore(context_.Database()).LoadTemplate()) {
            context_.BillLayout() = *stored;
        }
    } catch (const UserError& error) {
        ShowErrorBox(error.Text());
    }
}

void TfMainMenu::ApplyLanguage() {
    // `lateSteps_` learns of the language first, so screens built later take it as well.
    lateSteps_->LanguageApplied();
    MainWindowLanguage::Apply(this, windows_, context_, *this);
}

// Qt's fonts are Unicode: the character set only decides the code page that language
// files are read in, so there is nothing to put on the fonts themselves.
void TfMainMenu::ApplyCharsetAll() {}
// A failure to read the printers is shown, and the printer box, when the window has one, is still
// filled from the context.
void TfMainMenu::LoadPrinterList() {
    context_.LoadPrintersWhenAsked(nullptr);
    try {
        BillPrinting::LoadPrinterList(context_);
    } catch (const UserError& error) {
        ShowErrorBox(error.Text());
    }
    if (auto* combo = findChild<QComboBox*>(QStringLiteral("cbPrinterMenu"))) {
        BillPrinting::FillPrinterCombo(*combo, context_);
    }
}

void TfMainMenu::LoadPrinterListWhenAsked() {
    // The `QPointer` turns the deferred load into a no-op once the window is gone.
    context_.LoadPrintersWhenAsked([window = QPointer<TfMainMenu>(this)] {
        if (window) {
            window->LoadPrinterList();
        }
    });
}

void TfMainMenu::CloseAllWorkTime() {
    context_.Logins().CloseAllWorkTime();
}

// Names are compared exactly: one panel becomes visible, and a name matching no panel hides them
// all.
void TfMainMenu::ShowScreen(const QString& panelName) {
    for (StationScreen* screen : screens_->Built()) {
        screen->setVisible(screen->objectName() == panelName);
    }
}

// Leaves every panel hidden; `resizeEvent` shows the current one again afterwards.
void TfMainMenu::LayoutScreenPanels() {
    for (StationScreen* screen : screens_->Built()) {
        screen->hide();
        screen->setGeometry(kBorder, 77, width() - 2 * kBorder, height() - 86);
    }
}

void TfMainMenu::ShowTitle(const QString& text) {
    title_->ShowTitle(text);
}

void TfMainMenu::ShowMessageLine(const QString& text) {
    title_->ShowMessageLine(text);
}

void TfMainMenu::ClearTitle() {
    title_->ClearTitle();
}

void TfMainMenu::ShowErrorBox(const QString& text) {
    Prompts::Get().Error(text);
}

void TfMainMenu::ShowInfoBox(const QString& text) {
    Prompts::Get().Info(text);
}

void TfMainMenu::ShowHelp(bool fromDialog, const QString& key) {
    HelpLauncher::Show(context_, key, fromDialog, DialogKind(), current_, help_, this);
}

void TfMainMenu::AttachDialogHelp(TfPopUp& popUp) {
    connect(&popUp, &TfPopUp::HelpRequested, this, ErrorGuard::Slot([this] { ShowHelp(true); }));
}

int TfMainMenu::DialogKind() const {
    // `kNone` while the dialog window is not created yet.
    return windows_.popUp != nullptr ? windows_.popUp->Kind() : TfPopUp::kNone;
}

// Only `UserError` is caught here; any other exception goes on to the caller's `ErrorGuard`.
bool TfMainMenu::ShowingFailure(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const UserError& error) {
        ShowErrorBox(error.Text());
        return false;
    }
}

void TfMainMenu::Execute(MenuCommand command) {
    using Kind = MenuCommand::Kind;
    switch (command.kind) {
        case Kind::Screen:
            OpenScreen(command.screen);
            break;
        case Kind::AdministrationPage:
            OpenScreen(Screen::Administration);
            screens_->Administration()->SelectPage(command.page);
            break;
        case Kind::Exit:
            // `close()` runs `closeEvent` and so `FormClose` before the event loop is told to end.
            close();  // the same shutdown as the close button, work time included
            QCoreApplication::exit(0);
            break;
        case Kind::TableDialog:
        case Kind::CategoryDialog:
        case Kind::WarehouseDialog:
            OpenCatalogueDialog(command.kind);
            break;
    }
}

void TfMainMenu::OpenCatalogueDialog(MenuCommand::Kind kind) {
    // Without the dialog window or admin mode the command is ignored; a failed cache refresh shows
    // its error and opens no dialog.
    if (windows_.popUp == nullptr || !context_.Users().AdminMode()) {
        return;
    }
    if (!ShowingFailure([&] { context_.Cache().RefreshCaches(); })) {
        return;
    }
    switch (kind) {
        case MenuCommand::Kind::TableDialog:
            windows_.popUp->OpenTables();
            break;
        case MenuCommand::Kind::CategoryDialog:
            windows_.popUp->OpenCategories();
            break;
        default:
            // Reached by `WarehouseDialog`, the only remaining kind `Execute` sends here.
            windows_.popUp->OpenWarehouseItems();
            break;
    }
}

void TfMainMenu::OpenScreen(Screen target) {
    if (target == Screen::Administration && !context_.Users().AdminMode()) {
        return;  // administration is for administrators only
    }
    StationScreen* screen = screens_->Panel(target);
    if (screen == nullptr) {
        return;
    }
    ShowingFailure([&] {
        // The login and warehouse screens open without a cache refresh. `current_` changes only
        // after the refresh succeeds, so a failed refresh leaves the previous screen current and
        // shown.
        if (target != Screen::Login && target != Screen::Warehouse) {
            context_.Cache().RefreshCaches();
        }
        current_ = target;
        screen->Opening();
        ShowScreen(screen->objectName());
        ShowTitle(context_.Line(screen->TitleLine()));
        screen->Refresh();
    });
}

void TfMainMenu::SwitchTo(Screen screen) {
    current_ = screen;
    if (StationScreen* panel = screens_->Panel(screen)) {
        ShowScreen(panel->objectName());
    }
}

void TfMainMenu::AdministrationPressed() {
    LoginScreen* login = screens_->Login();
    // A second press on the visible login screen of an administrator opens administration; every
    // other press goes to the login screen with its title from the screen table.
    if (current_ == Screen::Login && login->isVisible() && context_.Users().AdminMode()) {
        OpenScreen(Screen::Administration);
        return;
    }
    SwitchTo(Screen::Login);
    ShowTitle(context_.Line(InfoOf(Screen::Login).titleLine));
    login->ShowForLogin();
}

bool TfMainMenu::BarCodeScanned(const QString& code) {
    bool used = true;
    // `used` starts true, so on any screen but the bar and warehouse the code counts as used: with
    // the takings screen current the result is true. A shown failure gives false.
    const bool looked = ShowingFailure([&] {
        if (current_ == Screen::Bar) {
            used = screens_->Bar()->BarCode(code);
        } else if (current_ == Screen::Warehouse) {
            used = screens_->WarehouseEntries()->BarCode(code);
        }
    });
    return looked && used;
}

void TfMainMenu::HideBarCodeInput() {
    barCode_->Hide();
}

void TfMainMenu::SearchTimerFired() {
    searchTimer_->stop();
    // Only the screen current when the timer fires is refreshed, and only one with a filtered
    // list.
    if (StationScreen* screen = screens_->Panel(current_);
        screen != nullptr && HasFilteredList(current_)) {
        ShowingFailure([screen] { screen->Refresh(); });
    }
}

void TfMainMenu::ApplyShape() {
    // The first show resizes to the size the creation already shaped.
    if (size() == shapedSize_) {
        return;
    }
    shapedSize_ = size();
    setMask(MainFrame::Shape(size()));
}

void TfMainMenu::ApplyResizeRules(bool realChange) {
    frameButtons_->Place();
    // Only a real change lays out the panels again, which hides them; every built screen relayouts
    // in both cases.
    if (realChange) {
        LayoutScreenPanels();
    }
    for (StationScreen* screen : screens_->Built()) {
        screen->Relayout();
    }
}

void TfMainMenu::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    MainFrame::Paint(painter, size());
}

void TfMainMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ErrorGuard::Run([this] {
        ApplyShape();
        // The current panel is looked up before `ApplyResizeRules`, which hides every panel, and
        // shown again after it.
        StationScreen* current = screens_->Panel(current_);
        ApplyResizeRules(true);
        if (current != nullptr) {
            ShowScreen(current->objectName());
        }
    });
}

void TfMainMenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!activated_) {
        // The first activation; offscreen and some window systems never activate.
        QTimer::singleShot(0, this, ErrorGuard::Slot(this, &TfMainMenu::FormActivate));
    }
}

void TfMainMenu::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        ErrorGuard::Run([this] { FormActivate(); });
    }
}

void TfMainMenu::closeEvent(QCloseEvent* event) {
    // A shutdown step that fails is shown; the window closes all the same.
    ErrorGuard::Run([this] { FormClose(); });
    // Accepted in every case, even after a failed shutdown step.
    event->accept();
}

void TfMainMenu::mousePressEvent(QMouseEvent* event) {
    // `windowHandle()` is null until the native window exists; then the press goes to `QWidget` as
    // usual.
    if (event->position().y() < MainFrame::kHeaderHeight && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();  // the header images move the window
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace corvena
