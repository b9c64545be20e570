/*
 * Runs the station's frameless main window, which hosts a fixed set of screens that are all laid
 * over one area, with one visible at a time. ShowScreen switches between them by object name, and
 * screenType records the current screen number; help, barcode routing, filter refresh and function
 * keys all depend on it. Startup runs in two steps. The constructor builds the frame and screens
 * and then calls FormCreate for settings and language. FormActivate runs once, on first show or
 * activation, and brings up the login screen and applies the language. An application-wide event
 * filter sends this window's key presses to HandleKey, and single-shot timers delay filter
 * refreshes and barcode lookups.
 */
#include "TfMainMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <functional>

#include "AdministrationScreen.h"
#include "CacheBindings.h"
#include "FramePainter.h"
#include "GridColumns.h"
#include "IconRow.h"
#include "Prompts.h"
#include "StationWindows.h"
#include "TfHelp.h"
#include "TopMenus.h"
#include "app/Clock.h"
#include "app/HelpIndex.h"
#include "app/ProductInfo.h"
#include "app/StartingDates.h"
#include "app/StationContext.h"
#include "app/UserError.h"
#include "bar/BarScreen.h"
#include "catalogue/TfPopUp.h"
#include "db/DeliveredContents.h"
#include "db/TCache.h"
#include "handheld/TfPocketPc.h"
#include "language/LanguageApplier.h"
#include "language/LanguageBindings.h"
#include "language/LanguageFile.h"
#include "language/LanguageStartup.h"
#include "reports/TfExportData.h"
#include "staff/EmployeeLoginList.h"
#include "staff/EmployeeScreen.h"
#include "staff/LoginScreen.h"
#include "staff/WorkTimeScreen.h"

namespace corvena {

namespace {

// Mouse presses above the header height start a window move; the title strip starts at 52, one
// pixel inside the header.
constexpr int kHeaderHeight = 53;
constexpr int kTitleTop = 52;
constexpr int kTitleHeight = 26;
// Sets the width of the painted side and bottom borders and the inset of the screen panels.
constexpr int kBorder = 9;

// Rounds halves away from zero, so Half(765) = lround(382.5) = 383.
int Half(int value) {
    return static_cast<int>(std::lround(value / 2.0));
}

// type is the number that Screen, OpenScreen and screenType use. For generic screens, panel and
// titleLine go into the StationScreen constructor.
struct ScreenSpec {
    int type;
    const char* panel;
    int titleLine;
};

// Screen number, panel and title line of every screen of the main window.
constexpr ScreenSpec kScreens[] = {
    {0, "panelAdministration", 121}, {1, "PanelLogin", 200},          {2, "panelEmployee", 120},
    {3, "panelMenu", 115},           {4, "panelSank", 119},           {5, "panelWorkTime", 122},
    {6, "panelPregledPazara", 123},  {7, "panelStanjeMagacina", 124}, {8, "panelProdato", 125},
    {9, "panelPlata", 126},          {10, "panelPrintRacun", 127},    {11, "panelUnesiRobu", 201},
};

// The grids the maximise toggle scales to the window width.
const char* const kWideGrids[] = {"gridMenuList", "gridWorkTime",       "gridPregledPazara",
                                  "gridProdato",  "gridStanjeMagacina", "gridEmployeeList"};
// These grids are scaled to about half the available width when maximised, or to 375 when
// restored.
const char* const kHalfGrids[] = {"gridUnosUMagacin", "gridPregledUnosa"};

}  // namespace

// BuildFrame must run before the textChanged hookup below, because it creates edSankBarKod.
// FormCreate comes last because it uses loginScreen and the filled screens_ list.
TfMainMenu::TfMainMenu(StationContext& context, StationWindows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), context_(context), windows_(windows) {
    // Registers the window in the shared window set so other windows can reach it.
    windows_.mainMenu = this;
    setObjectName(QStringLiteral("fMainMenu"));
    setMinimumSize(500, 320);
    resize(kDesignWidth, kDesignHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(p);
    setAutoFillBackground(true);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(8);
    setFont(f);
    BuildFrame();
    BuildScreens();
    // The filter sees every widget of the application, so eventFilter narrows it to widgets whose
    // top window is this one. The destructor and FormClose both remove it.
    qApp->installEventFilter(this);  // the window sees keys before its controls

    // FilterChanged starts this timer only when it is idle, so a burst of filter edits refreshes
    // once, kSearchMs after the first edit.
    searchTimer = new QTimer(this);
    searchTimer->setSingleShot(true);
    searchTimer->setInterval(kSearchMs);
    connect(searchTimer, &QTimer::timeout, this, &TfMainMenu::SearchTimerFired);
    // When a message line expires, the title label comes back.
    messageTimer = new QTimer(this);
    messageTimer->setSingleShot(true);
    messageTimer->setInterval(kMessageMs);
    connect(messageTimer, &QTimer::timeout, this, [this] {
        labelError->hide();
        LabelINFO->show();
    });
    titleTimer = new QTimer(this);
    titleTimer->setSingleShot(true);
    // The window and display title are only replaced when ProductInfo::Title() is longer than 10
    // characters.
    connect(titleTimer, &QTimer::timeout, this, [this] {
        const QString title = ProductInfo::Title();
        if (title.size() > 10) {
            QGuiApplication::setApplicationDisplayName(title);
            setWindowTitle(title);
        }
    });
    titleTimer->start(kTitleTimerMs);
    timBarKOd = new QTimer(this);
    timBarKOd->setObjectName(QStringLiteral("timBarKOd"));
    timBarKOd->setSingleShot(true);
    timBarKOd->setInterval(200);
    connect(timBarKOd, &QTimer::timeout, this, &TfMainMenu::BarCodeTimerFired);
    // A scan is looked up 200 ms after its first character: a running timer is not
    // started again.
    connect(edSankBarKod, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty() && !timBarKOd->isActive()) {
            timBarKOd->start();
        }
    });
    // Runs the first startup step inside the constructor. FormActivate follows once the window is
    // shown.
    FormCreate();
}

TfMainMenu::~TfMainMenu() {
    qApp->removeEventFilter(this);
}

void TfMainMenu::BuildFrame() {
    // LabelINFO (the title) and labelError (the message line) share one spot. ShowMessageLine
    // hides the title, and messageTimer swaps them back.
    LabelINFO = new QLabel(this);
    LabelINFO->setObjectName(QStringLiteral("LabelINFO"));
    LabelINFO->move(20, 56);
    QFont bold = LabelINFO->font();
    bold.setBold(true);
    LabelINFO->setFont(bold);
    labelError = new QLabel(this);
    labelError->setObjectName(QStringLiteral("labelError"));
    labelError->move(20, 56);
    labelError->setFont(bold);
    labelError->hide();

    // Frame buttons never take focus, so clicking them leaves keyboard focus in the screen's
    // inputs.
    const auto frameButton = [this](const QString& name, const QString& icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(QIcon(QStringLiteral(":/ui/%1.svg").arg(icon)));
        b->setIconSize(QSize(18, 18));
        b->setFixedSize(20, 20);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btnHelp = frameButton(QStringLiteral("btnHelp"), QStringLiteral("btn_help"));
    btnMinimize = frameButton(QStringLiteral("btnMinimize"), QStringLiteral("btn_minimize"));
    btnMaximize = frameButton(QStringLiteral("btnMaximize"), QStringLiteral("btn_maximize"));
    // Checkable, so toggled passes the pressed state to ToggleMaximize as its down argument.
    btnMaximize->setCheckable(true);
    btnClose = frameButton(QStringLiteral("btnClose"), QStringLiteral("btn_close"));
    connect(btnHelp, &QToolButton::clicked, this, [this] { ShowHelp(false); });
    connect(btnMinimize, &QToolButton::clicked, this, [this] { showMinimized(); });
    connect(btnMaximize, &QToolButton::toggled, this, &TfMainMenu::ToggleMaximize);
    connect(btnClose, &QToolButton::clicked, this, &QWidget::close);

    // Takes scanner input. FormCreate shrinks it to a 1×1 square once startup is done.
    edSankBarKod = new QLineEdit(this);
    edSankBarKod->setObjectName(QStringLiteral("edSankBarKod"));
    edSankBarKod->setGeometry(2, 2, 33, 18);

    topMenus = new TopMenus(this);
    topMenus->setGeometry(70, 4, 400, 18);
    topMenus->setStyleSheet(QStringLiteral("QLabel { color: #F5EEE6; font-weight: bold; }"));
    // Stays hidden until an administrator logs in; ShowAdministrationTools shows it.
    topMenus->hide();
    connect(topMenus, &TopMenus::Command, this, &TfMainMenu::Execute);
    icons = new IconRow(this);
    icons->Place(70, 24);
    connect(icons, &IconRow::Command, this, &TfMainMenu::Execute);
    connect(icons, &IconRow::AdministrationPressed, this, &TfMainMenu::AdministrationPressed);
}

// Builds the screens in kScreens order. Five types get their own classes, kept in members for
// direct calls, and every other type becomes a generic StationScreen. Every screen's filter
// changes feed the shared search timer.
void TfMainMenu::BuildScreens() {
    for (const ScreenSpec& spec : kScreens) {
        const QString panel = QString::fromLatin1(spec.panel);
        StationScreen* screen = nullptr;
        switch (spec.type) {
            case 0:
                screen = administrationScreen = new AdministrationScreen(context_, this);
                break;
            case 1:
                screen = loginScreen = new LoginScreen(context_, *this, this);
                connect(loginScreen, &LoginScreen::LoggedIn, this, &TfMainMenu::AfterLogin);
                connect(loginScreen, &LoginScreen::LoggedOut, this, &TfMainMenu::AfterLogout);
                break;
            case 2:
                screen = employeeScreen = new EmployeeScreen(context_, *this, this);
                break;
            case 5:
                screen = workTimeScreen = new WorkTimeScreen(context_, *this, this);
                break;
            case 4:
                screen = barScreen = new BarScreen(context_, *this, this);
                break;
            default:
                screen = new StationScreen(spec.type, panel, spec.titleLine,
                                           HelpIndex::KeyOfScreen(spec.type), this);
        }
        connect(screen, &StationScreen::FilterChanged, this, [this] {
            if (!searchTimer->isActive()) {
                searchTimer->start();
            }
        });
        screens_ << screen;
    }
}

// Linear search over screens_; returns nullptr for a number with no screen.
StationScreen* TfMainMenu::Screen(int type) const {
    for (StationScreen* s : screens_) {
        if (s->ScreenType() == type) {
            return s;
        }
    }
    return nullptr;
}

// Resets the shared startup state, then lays out all panels hidden and shapes the window. After
// that it reads the startup settings, fills missing user defaults, loads the language texts and
// lets each screen apply its creation settings.
void TfMainMenu::FormCreate() {
    const DebugLog& log = context_.Log();
    const QString title = ProductInfo::Title();
    setWindowTitle(title);
    QGuiApplication::setApplicationDisplayName(title);
    loginScreen->panelLoginLogo->setVisible(true);
    log.Write(QStringLiteral("create step1"));
    try {
        context_.StartupMessages().clear();
        context_.billPrinterIndex = -1;
        context_.ActivityTexts().clear();
        context_.BillText().clear();
        context_.adminLoggedIn = false;
        // While creating is set, the screens are applying their creation settings; it is cleared
        // after the loop below or on an exception.
        context_.creating = true;
        log.Write(QStringLiteral("create step2"));
        LayoutScreenPanels();
        LabelINFO->clear();
        ApplyShape();
        log.Write(QStringLiteral("create step3"));
        context_.ReadStartupSettings();
        log.Write(QStringLiteral("create step9"));
        context_.User().WriteMissingDefaults();
        log.Write(QStringLiteral("create step10"));
        const LanguageStartup::Result language = LanguageStartup::Load(
            context_.Folders(), context_.User(), context_.Texts(), context_.ActivityTexts());
        // Without the basic language file, startup stops here. terminateRequested also makes
        // FormActivate return at once.
        if (language.outcome == LanguageStartup::Outcome::BasicMissing) {
            ShowInfoBox(language.message);
            context_.terminateRequested = true;
            return;
        }
        // Any other outcome that carries a message is shown, and startup continues.
        if (!language.message.isEmpty()) {
            ShowInfoBox(language.message);
        }
        log.Write(QStringLiteral("create step11"));
        context_.User().EnsureCharSet();
        log.Write(QStringLiteral("create step12"));
        log.Write(QStringLiteral("create step13"));
        // The dates are taken once, so every screen starts from the same moment.
        const StartingDates dates = StartingDates::At(Clock::Now());
        for (StationScreen* screen : screens_) {
            screen->ApplyCreationSettings(context_, dates);
        }
        context_.creating = false;
        edSankBarKod->setGeometry(2, 2, 1, 1);
        edSankBarKod->clear();
        log.Write(QStringLiteral("create step14"));
    } catch (const std::exception& error) {
        const QString text = QString::fromStdString(error.what());
        context_.StartupMessages() += QStringLiteral("\r error initializing application:") + text;
        log.Write(QStringLiteral("create step15") + text);
        context_.creating = false;
    }
}

// Runs at most once, because activated_ is set before any work. It is reached from showEvent's
// zero-delay timer or from an activation change, whichever comes first.
void TfMainMenu::FormActivate() {
    if (activated_ || context_.terminateRequested) {
        return;
    }
    activated_ = true;
    const DebugLog& log = context_.Log();
    log.Write(QStringLiteral("create step20"));
    if (!context_.StartupMessages().isEmpty()) {
        ShowInfoBox(context_.StartupMessages());
        context_.StartupMessages().clear();
    }
    log.Write(QStringLiteral("create step21"));
    if (context_.Settings().editionMarker == QStringLiteral("tst")) {
        setWindowTitle(ProductInfo::TestEditionTitle());
    }
    loginScreen->Ll3->setText(DeliveredContents::LoginHint());
    try {
        context_.User().MarkVersion();
        log.Write(QStringLiteral("create step22"));
        LoadStampNames();
        // With no language files the application is already exiting, so the remaining steps are
        // skipped.
        if (!FillLanguageList()) {
            return;
        }
        loginScreen->ClearLogin();
        // The login screen comes first, and screenType 1 matches its entry in kScreens.
        ShowScreen(loginScreen->objectName());
        log.Write(QStringLiteral("create step32"));
        log.Write(QStringLiteral("create step23"));
        if (isVisible()) {
            loginScreen->edLoginUserName->setFocus();
        }
        screenType = 1;
        LoadTemplate();
        log.Write(QStringLiteral("create step24"));
        ApplyLanguage();
        log.Write(QStringLiteral("create step25"));
        ApplyCharsetAll();
        log.Write(QStringLiteral("create step26"));
        // Passing false skips LayoutScreenPanels, which would hide every screen, including the
        // login screen just shown.
        ApplyResizeRules(false);
        log.Write(QStringLiteral("create step27"));
        log.Write(QStringLiteral("create step28"));
        // mkpath also creates missing parent folders and succeeds when the folder already exists.
        QDir().mkpath(context_.Folders().backup);
        for (const char* step : {"29", "30", "31", "33"}) {
            log.Write(QStringLiteral("create step") + QString::fromLatin1(step));
        }
        LoadPrinterList();
        log.Write(QStringLiteral("create step34"));
        log.Write(QStringLiteral("create step35"));
        log.Write(QStringLiteral("create step36"));
        // Without printer routing, the administration screen hides its routing controls.
        if (!context_.Settings().printerRouting) {
            administrationScreen->HidePrinterRouting();
        }
        log.Write(QStringLiteral("create step37"));
    } catch (const std::exception& error) {
        const QString text = QString::fromStdString(error.what());
        log.Write(QStringLiteral("create step38") + text);
        ShowInfoBox(text);
    }
}

// closed_ guards against a second run. Execute's Exit also sets it, so quitting that way skips
// closing work time.
void TfMainMenu::FormClose() {
    if (closed_) {
        return;
    }
    closed_ = true;
    CloseAllWorkTime();
    qApp->removeEventFilter(this);
}

// Lists the *.dat files in the language folder and hands them, with the user's current language,
// to the administration screen. An empty folder shows an error, requests termination, asks the
// application to exit with code 0 and returns false.
bool TfMainMenu::FillLanguageList() {
    const QStringList files =
        QDir(context_.Folders().language).entryList({QStringLiteral("*.dat")}, QDir::Files);
    if (files.isEmpty()) {
        ShowErrorBox(QStringLiteral("There is not language support in /language directory"));
        context_.terminateRequested = true;
        QCoreApplication::exit(0);
        return false;
    }
    administrationScreen->FillLanguageList(files, context_.User().Language());
    return true;
}

// Filled by the parts of the station that own these pieces.
void TfMainMenu::LoadStampNames() {
    // Connects the cache to this window first and then loads the stamp names. The two callbacks
    // forward category and menu changes to the bar screen.
    TCache& cache = context_.Cache();
    CacheBindings::Connect(
        cache, this, context_.Texts(),
        {[this] { barScreen->CategoriesChanged(); }, [this] { barScreen->MenuChanged(); }});
    cache.LoadStampNames();
}

// Repack runs after the visibility changes so the icon row is laid out for the buttons now shown.
void TfMainMenu::ShowAdministrationTools(bool shown) {
    for (QToolButton* button : icons->AdministrationButtons()) {
        button->setVisible(shown);
    }
    topMenus->setVisible(shown);
    icons->Repack();
}

void TfMainMenu::AfterLogin(bool administrator) {
    icons->btnMenuSank->show();
    icons->btnMenuProdato->show();
    icons->btnMenuAdministration->show();
    barScreen->RebuildWaiterButtons();
    if (administrator) {
        context_.adminLoggedIn = true;
        ShowAdministrationTools(true);
        icons->btnMenuAdministration->setToolTip(context_.Line(121));
    } else {
        icons->btnMenuAdministration->setToolTip(context_.Line(200));
    }
    icons->Repack();
}

// Only an administrator's logout removes the administration tools. When nobody is left logged in,
// the two menu buttons are hidden, but the administration button stays.
void TfMainMenu::AfterLogout(bool administrator, bool nobodyLeft) {
    if (administrator) {
        context_.adminLoggedIn = false;
        ShowAdministrationTools(false);
        icons->btnMenuAdministration->setToolTip(context_.Line(200));
    }
    barScreen->RebuildWaiterButtons();
    if (nobodyLeft) {
        icons->btnMenuSank->hide();
        icons->btnMenuProdato->hide();
    }
    icons->Repack();
}

void TfMainMenu::LoadTemplate() {}
// A failure in the main window's bindings shows an error box and stops: the other windows, the
// final pass and the title are then left as they were. A failure in another window goes to the
// message line instead.
void TfMainMenu::ApplyLanguage() {
    const TextTable& lines = context_.Texts();
    try {
        LanguageApplier::Apply(this, LanguageBindings::MainWindow(), lines);
        if (auto* sort = findChild<QComboBox*>(QStringLiteral("cbStanjeMagacinaSort"))) {
            sort->clear();
            sort->addItems({lines.Line(61), lines.Line(62)});
            sort->setCurrentIndex(0);
        }
        // The bill menus get the VAT placeholder form only when that setting is exactly "1".
        LanguageApplier::ApplyBillMenus(this, lines,
                                        context_.Settings().vatPlaceholders == QStringLiteral("1"));
        LanguageApplier::ApplyLabels(this, lines);
    } catch (const UserError& error) {
        ShowErrorBox(error.Text());
        return;
    }
    // The other windows report their own failures on the message line and the apply
    // goes on.
    const auto secondary = [this](const std::function<void()>& apply) {
        try {
            apply();
        } catch (const UserError& error) {
            ShowMessageLine(error.Text());
        }
    };
    if (windows_.popUp != nullptr) {
        secondary([&] { windows_.popUp->ApplyDialogLanguage(lines); });
    }
    if (windows_.pocketPc != nullptr) {
        secondary([&] { windows_.pocketPc->ApplyLanguage(lines); });
    }
    if (windows_.exportData != nullptr) {
        secondary([&] { windows_.exportData->ApplyDialogLanguage(lines); });
    }
    try {
        LanguageApplier::Apply(this, LanguageBindings::MainWindowFinal(), lines);
    } catch (const UserError& error) {
        ShowErrorBox(error.Text());
        return;
    }
    // The title is set last, with the test-edition title when the edition marker is "tst".
    setWindowTitle(context_.Settings().editionMarker == QStringLiteral("tst")
                       ? ProductInfo::TestEditionTitle()
                       : ProductInfo::Title());
}

// Qt's fonts are Unicode: the character set only decides the code page that language
// files are read in, so there is nothing to put on the fonts themselves.
void TfMainMenu::ApplyCharsetAll() {}
void TfMainMenu::LoadPrinterList() {}
void TfMainMenu::CloseAllWorkTime() {
    context_.Logins().CloseAllWorkTime();
}

// Shows only the screen whose object name matches; a name that matches no screen hides them all.
void TfMainMenu::ShowScreen(const QString& panelName) {
    for (StationScreen* screen : screens_) {
        screen->setVisible(screen->objectName() == panelName);
    }
}

// Hides every screen and gives it the area inside the frame. For a 790×600 window that is x 9, y
// 77, width 772, height 514, so each panel ends kBorder above the bottom edge.
void TfMainMenu::LayoutScreenPanels() {
    for (StationScreen* screen : screens_) {
        screen->hide();
        screen->setGeometry(kBorder, 77, width() - 2 * kBorder, height() - 86);
    }
}

// adjustSize lets the label grow to fit the larger 10-point text.
void TfMainMenu::ShowTitle(const QString& text) {
    QFont f = LabelINFO->font();
    f.setPointSize(10);
    LabelINFO->setFont(f);
    LabelINFO->setStyleSheet(QStringLiteral("color: #000064;"));
    LabelINFO->setText(text);
    LabelINFO->adjustSize();
}

// Stopping and restarting the timer gives each new message the full kMessageMs, even when it
// replaces one still on screen.
void TfMainMenu::ShowMessageLine(const QString& text) {
    messageTimer->stop();
    LabelINFO->hide();
    QFont f = labelError->font();
    f.setPointSize(8);
    labelError->setFont(f);
    labelError->setStyleSheet(QStringLiteral("color: #0000FF;"));
    labelError->setText(text);
    labelError->adjustSize();
    labelError->show();
    messageTimer->start();
}

void TfMainMenu::ShowErrorBox(const QString& text) {
    Prompts::Get().Error(text);
}

void TfMainMenu::ShowInfoBox(const QString& text) {
    Prompts::Get().Info(text);
}

void TfMainMenu::ClearPanelInputs(QWidget* panel) {
    StationScreen::ClearInputs(panel);
}

// Reads the help index again on each call and keeps its lines in helpIndexLines_. With no key, a
// dialog key is taken from DialogKind(), which is -1 here, and a screen key from screenType. The
// help window is created once with this window as parent and then reused.
void TfMainMenu::ShowHelp(bool fromDialog, const QString& key) {
    const QString helpFolder = context_.Folders().help;
    const QString indexPath = helpFolder + QString::fromLatin1(HelpIndex::kIndexFile);
    QFile index(indexPath);
    if (!index.open(QIODevice::ReadOnly)) {
        ShowInfoBox(QStringLiteral("ERROR:Can not find help file ") + indexPath);
        return;
    }
    helpIndexLines_ = LanguageFile::SplitLines(QString::fromUtf8(index.readAll()));
    if (context_.HasCache()) {
        context_.Cache().SetHelpIndex(helpIndexLines_);
    }
    QString helpKey = key;
    if (helpKey.isEmpty()) {
        helpKey =
            fromDialog ? HelpIndex::KeyOfDialog(DialogKind()) : HelpIndex::KeyOfScreen(screenType);
    }
    const QString path = HelpIndex::PagePath(helpFolder, context_.User().Language(),
                                             HelpIndex::PageFor(helpIndexLines_, helpKey));
    if (!QFile::exists(path)) {
        ShowInfoBox(QStringLiteral("ERROR:Can not find help file ") + path);
        return;
    }
    if (help_ == nullptr) {
        help_ = new TfHelp(this);
    }
    help_->ShowPage(path);
}

int TfMainMenu::DialogKind() const {
    return -1;
}

// Handles commands from both the top menus and the icon row.
void TfMainMenu::Execute(MenuCommand command) {
    using Kind = MenuCommand::Kind;
    switch (command.kind) {
        case Kind::Screen:
            OpenScreen(command.value);
            break;
        case Kind::AdministrationPage:
            // An administration page opens the administration screen first; OpenScreen does
            // nothing unless an administrator is logged in, but the page is still selected.
            OpenScreen(0);
            administrationScreen->SelectPage(command.value);
            break;
        case Kind::Exit:
            closed_ = true;  // ends at once, without the shutdown
            QCoreApplication::exit(0);
            break;
        case Kind::TableDialog:
        case Kind::CategoryDialog:
        case Kind::WarehouseDialog:
            break;  // the dialogs come with the catalogue
    }
}

// Does nothing for an unknown type, or for administration (0) without an administrator. The caches
// are refreshed for every screen except login (1) and 11. screenType is set before Opening, so a
// UserError thrown after that point leaves screenType changed while the old screen may still be
// visible.
void TfMainMenu::OpenScreen(int type) {
    StationScreen* screen = Screen(type);
    if (screen == nullptr || (type == 0 && !context_.adminLoggedIn)) {
        return;  // administration is for administrators only
    }
    try {
        if (type != 1 && type != 11) {
            context_.Cache().RefreshCaches();
        }
        screenType = type;
        screen->Opening();
        ShowScreen(screen->objectName());
        ShowTitle(context_.Line(screen->TitleLine()));
        screen->Refresh();
    } catch (const UserError& error) {
        ShowErrorBox(error.Text());
    }
}

// A press while the login screen is showing and an administrator is logged in opens
// administration. Any other press shows the login screen with its logout controls hidden and focus
// in the user name.
void TfMainMenu::AdministrationPressed() {
    if (screenType == 1 && loginScreen->isVisible() && context_.adminLoggedIn) {
        OpenScreen(0);
        return;
    }
    screenType = 1;
    ShowScreen(loginScreen->objectName());
    ShowTitle(context_.Line(200));
    loginScreen->LabelLogOut->hide();
    loginScreen->edLogoutPassword->hide();
    loginScreen->btnLogout->hide();
    loginScreen->edLoginUserName->setFocus();
}

// The trimmed code is written back into the field. On the bar screen (4), BarCode decides whether
// the code was used. Screen 11 keeps the text for its own lookup. On any other screen the code
// counts as used and is cleared.
void TfMainMenu::BarCodeTimerFired() {
    timBarKOd->stop();
    const QString code = edSankBarKod->text().trimmed();
    edSankBarKod->setText(code);
    if (code.isEmpty()) {
        return;
    }
    bool used = true;
    try {
        if (screenType == 4) {
            used = barScreen->BarCode(code);
        } else if (screenType == 11) {
            used = false;  // the warehouse screen looks its items up itself
        }
    } catch (const UserError& error) {
        ShowErrorBox(error.Text());
        return;
    }
    if (used) {
        edSankBarKod->clear();
    }
}

// Refreshes only the list screens. Filter changes on administration (0), login (1) or the bar
// screen (4) do nothing when the timer fires.
void TfMainMenu::SearchTimerFired() {
    searchTimer->stop();
    static const QList<int> kListScreens{2, 3, 5, 6, 7, 8, 9, 10, 11};
    if (StationScreen* screen = Screen(screenType);
        screen != nullptr && kListScreens.contains(screenType)) {
        try {
            screen->Refresh();
        } catch (const UserError& error) {
            ShowErrorBox(error.Text());
        }
    }
}

void TfMainMenu::ApplyShape() {
    QPainterPath top;
    top.addRoundedRect(QRectF(0, 0, width(), 200), 29.5, 29.5);
    QPainterPath rest;
    rest.addRoundedRect(QRectF(0, 100, width(), height() - 100), 4.5, 4.5);
    setMask(QRegion(top.united(rest).toFillPolygon().toPolygon()));
}

// Places the buttons right to left from the close button, with 2-pixel gaps and 5 pixels before
// help. At width 790 the x positions are close 759, maximise 737, minimise 715 and help 690.
void TfMainMenu::PlaceFrameButtons() {
    const int top = kTitleTop + 3;
    btnClose->move(width() - btnClose->width() - 2 - kBorder, top);
    btnMaximize->move(btnClose->x() - btnMaximize->width() - 2, top);
    btnMinimize->move(btnMaximize->x() - btnMinimize->width() - 2, top);
    btnHelp->move(btnMinimize->x() - btnHelp->width() - 5, top);
}

// realChange resets panel geometry, which hides every screen, so callers must show the current
// screen again afterwards.
void TfMainMenu::ApplyResizeRules(bool realChange) {
    PlaceFrameButtons();
    if (realChange) {
        LayoutScreenPanels();
    }
    for (StationScreen* screen : screens_) {
        screen->Relayout();
    }
}

// Wide grids scale to the available width minus 30 when maximised, or to 760 when restored; half
// grids use Half(width) - 20 or 375. On a 1920-wide area that gives 1890 and 940. With no screen,
// a 1024×768 area is assumed.
void TfMainMenu::ToggleMaximize(bool down) {
    StationScreen* visible = Screen(screenType);
    const QScreen* display = screen();
    const QRect area = display != nullptr ? display->availableGeometry() : QRect(0, 0, 1024, 768);
    const int target = down ? area.width() - 30 : 760;
    for (const char* name : kWideGrids) {
        if (auto* grid = findChild<QTableView*>(QString::fromLatin1(name))) {
            GridColumns::Scale(grid, target);
        }
    }
    for (const char* name : kHalfGrids) {
        if (auto* grid = findChild<QTableView*>(QString::fromLatin1(name))) {
            GridColumns::Scale(grid, down ? Half(area.width()) - 20 : 375);
        }
    }
    if (down) {
        setGeometry(area);
        btnMaximize->setToolTip(context_.Texts().Count() > 166 ? context_.Line(166) : QString());
    } else {
        resize(790, 600);
        btnMaximize->setToolTip(context_.Texts().Count() > 165 ? context_.Line(165) : QString());
    }
    // Centres the window in the available area. A 790×600 window in 1920×1080 moves to 565, 240. A
    // maximised window stays at the area's origin.
    move(area.x() + Half(area.width()) - Half(width()),
         area.y() + Half(area.height()) - Half(height()));
    ApplyShape();
    if (visible != nullptr) {
        ShowScreen(visible->objectName());
    }
    barScreen->RebuildForNewSize();
}

// F10 on the bar screen (4) or screen 11 clears the scanner field and focuses it. On the bar
// screen, the mapped function keys click their buttons when they exist and are visible. A mapped
// key is consumed even when nothing is clicked, and every other key returns false.
bool TfMainMenu::HandleKey(int key) {
    if (key == Qt::Key_F10 && (screenType == 4 || screenType == 11)) {
        edSankBarKod->clear();
        edSankBarKod->setFocus();
        return true;
    }
    if (screenType != 4) {
        return false;
    }
    const QHash<int, QString> buttons{
        {Qt::Key_F2, QStringLiteral("btnSankNaplatiTuru")},
        {Qt::Key_F9, QStringLiteral("btnSankNaplatiSve")},
        {Qt::Key_F1, QStringLiteral("btnSankClear")},
        {Qt::Key_F3, QStringLiteral("btnPrintCurrentBill")},
        {Qt::Key_F5, QStringLiteral("btnSankSnimi")},
        {Qt::Key_F8, QStringLiteral("btnSankOtkazi")},
    };
    const auto name = buttons.constFind(key);
    if (name == buttons.cend()) {
        return false;
    }
    if (auto* button = barScreen->findChild<QAbstractButton*>(name.value());
        button != nullptr && button->isVisible()) {
        button->click();
    }
    return true;
}

// HandleKey's result is returned directly. true swallows the key, and false lets it reach its
// widget.
bool TfMainMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() == this) {
            return HandleKey(static_cast<QKeyEvent*>(event)->key());
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Paints the header strip (0–53) and the title strip (52–78). The side borders run from 78 down to
// kBorder above the bottom, and the bottom border and its corners fill the last kBorder pixels.
void TfMainMenu::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    const int w = width();
    const int h = height();
    FramePainter::DrawStrip(painter, QStringLiteral("header_left"), QStringLiteral("header_middle"),
                            QStringLiteral("header_right"), QRect(0, 0, w, kHeaderHeight));
    FramePainter::DrawStrip(painter, QStringLiteral("title_left"), QStringLiteral("title_middle"),
                            QStringLiteral("title_right"), QRect(0, kTitleTop, w, kTitleHeight));
    const int sideTop = kTitleTop + kTitleHeight;
    FramePainter::Draw(painter, QStringLiteral("border_left"),
                       QRectF(0, sideTop, kBorder, h - sideTop - kBorder));
    FramePainter::Draw(painter, QStringLiteral("border_right"),
                       QRectF(w - kBorder, sideTop, kBorder, h - sideTop - kBorder));
    FramePainter::Draw(painter, QStringLiteral("border_bottom"),
                       QRectF(kBorder, h - kBorder, w - 2 * kBorder, kBorder));
    FramePainter::Draw(painter, QStringLiteral("corner_bottom_left"),
                       QRectF(0, h - kBorder, kBorder, kBorder));
    FramePainter::Draw(painter, QStringLiteral("corner_bottom_right"),
                       QRectF(w - kBorder, h - kBorder, kBorder, kBorder));
}

void TfMainMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyShape();
    // The current screen is looked up before ApplyResizeRules(true), which hides every screen, and
    // is shown again afterwards.
    StationScreen* current = Screen(screenType);
    ApplyResizeRules(true);
    if (current != nullptr) {
        ShowScreen(current->objectName());
    }
}

// The zero-delay timer runs FormActivate after the show completes. If an activation change gets
// there first, FormActivate's own guard stops the second run.
void TfMainMenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!activated_) {
        // The first activation; offscreen and some window systems never activate.
        QTimer::singleShot(0, this, &TfMainMenu::FormActivate);
    }
}

void TfMainMenu::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activated_) {
        FormActivate();
    }
}

// The close is always accepted after FormClose.
void TfMainMenu::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

// The window has no system frame, so a press on the header starts a system move.
void TfMainMenu::mousePressEvent(QMouseEvent* event) {
    if (event->position().y() < kHeaderHeight && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();  // the header images move the window
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace corvena
