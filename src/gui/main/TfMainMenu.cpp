#include "gui/main/TfMainMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "core/common/UserError.h"
#include "core/db/TCache.h"
#include "core/staff/EmployeeLoginList.h"
#include "core/staff/LoggedInUsers.h"
#include "core/station/HelpIndex.h"
#include "core/station/ProductInfo.h"
#include "core/station/StationContext.h"
#include "gui/admin/AdministrationScreen.h"
#include "gui/bar/BarScreen.h"
#include "gui/catalogue/TfPopUp.h"
#include "gui/language/MainWindowLanguage.h"
#include "gui/main/CacheBindings.h"
#include "gui/main/IconRow.h"
#include "gui/main/MainFrame.h"
#include "gui/main/StartupSequence.h"
#include "gui/main/StationWindows.h"
#include "gui/main/TopMenus.h"
#include "gui/shell/GridColumns.h"
#include "gui/shell/Half.h"
#include "gui/shell/HelpLauncher.h"
#include "gui/shell/Prompts.h"
#include "gui/staff/EmployeeScreen.h"
#include "gui/staff/LoginScreen.h"
#include "gui/staff/WorkTimeScreen.h"

namespace corvena {

namespace {

constexpr int kBorder = MainFrame::kBorder;

struct ScreenEntry {
    int type;
    const char* panel;
    int titleLine;
};

// Screen number, panel and title line of every screen of the main window.
constexpr ScreenEntry kScreens[] = {
    {0, "panelAdministration", 121}, {1, "PanelLogin", 200},          {2, "panelEmployee", 120},
    {3, "panelMenu", 115},           {4, "panelSank", 119},           {5, "panelWorkTime", 122},
    {6, "panelPregledPazara", 123},  {7, "panelStanjeMagacina", 124}, {8, "panelProdato", 125},
    {9, "panelPlata", 126},          {10, "panelPrintRacun", 127},    {11, "panelUnesiRobu", 201},
};

// The grids the maximise toggle scales to the window width.
const char* const kWideGrids[] = {"gridMenuList", "gridWorkTime",       "gridPregledPazara",
                                  "gridProdato",  "gridStanjeMagacina", "gridEmployeeList"};
const char* const kHalfGrids[] = {"gridUnosUMagacin", "gridPregledUnosa"};

}  // namespace

TfMainMenu::TfMainMenu(StationContext& context, StationWindows& windows, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), context_(context), windows_(windows) {
    windows_.mainMenu = this;
    setObjectName(QStringLiteral("fMainMenu"));
    setMinimumSize(500, 320);
    resize(kDesignWidth, kDesignHeight);
    CentreOnScreen();
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(p);
    setAutoFillBackground(true);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(8);
    setFont(f);
    BuildFrame();
    BuildScreens();
    qApp->installEventFilter(this);  // the window sees keys before its controls

    searchTimer = new QTimer(this);
    searchTimer->setSingleShot(true);
    searchTimer->setInterval(kSearchMs);
    connect(searchTimer, &QTimer::timeout, this, &TfMainMenu::SearchTimerFired);
    messageTimer = new QTimer(this);
    messageTimer->setSingleShot(true);
    messageTimer->setInterval(kMessageMs);
    connect(messageTimer, &QTimer::timeout, this, [this] {
        labelError->hide();
        LabelINFO->show();
    });
    titleTimer = new QTimer(this);
    titleTimer->setSingleShot(true);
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
    FormCreate();
}

TfMainMenu::~TfMainMenu() {
    qApp->removeEventFilter(this);
}

void TfMainMenu::BuildFrame() {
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
    btnMaximize->setCheckable(true);
    btnClose = frameButton(QStringLiteral("btnClose"), QStringLiteral("btn_close"));
    connect(btnHelp, &QToolButton::clicked, this, [this] { ShowHelp(false); });
    connect(btnMinimize, &QToolButton::clicked, this, [this] { showMinimized(); });
    connect(btnMaximize, &QToolButton::toggled, this, &TfMainMenu::ToggleMaximize);
    connect(btnClose, &QToolButton::clicked, this, &QWidget::close);

    edSankBarKod = new QLineEdit(this);
    edSankBarKod->setObjectName(QStringLiteral("edSankBarKod"));
    edSankBarKod->setGeometry(2, 2, 33, 18);

    topMenus = new TopMenus(this);
    topMenus->setGeometry(70, 4, 400, 18);
    topMenus->setStyleSheet(QStringLiteral("QLabel { color: #F5EEE6; font-weight: bold; }"));
    topMenus->hide();
    connect(topMenus, &TopMenus::Command, this, &TfMainMenu::Execute);
    icons = new IconRow(this);
    icons->Place(70, 24);
    connect(icons, &IconRow::Command, this, &TfMainMenu::Execute);
    connect(icons, &IconRow::AdministrationPressed, this, &TfMainMenu::AdministrationPressed);
}

void TfMainMenu::BuildScreens() {
    for (const ScreenEntry& entry : kScreens) {
        const QString panel = QString::fromLatin1(entry.panel);
        StationScreen* screen = nullptr;
        switch (entry.type) {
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
                screen = new StationScreen(entry.type, panel, entry.titleLine,
                                           HelpIndex::KeyOfScreen(entry.type), this);
        }
        connect(screen, &StationScreen::FilterChanged, this, [this] {
            if (!searchTimer->isActive()) {
                searchTimer->start();
            }
        });
        screens_ << screen;
    }
}

StationScreen* TfMainMenu::Screen(int type) const {
    for (StationScreen* s : screens_) {
        if (s->ScreenType() == type) {
            return s;
        }
    }
    return nullptr;
}

void TfMainMenu::FormCreate() {
    StartupSequence(*this).Create();
}

void TfMainMenu::FormActivate() {
    StartupSequence(*this).Activate();
}

void TfMainMenu::FormClose() {
    if (closed_) {
        return;
    }
    closed_ = true;
    CloseAllWorkTime();
    qApp->removeEventFilter(this);
}

// Filled by the parts of the station that own these pieces.
void TfMainMenu::LoadStampNames() {
    TCache& cache = context_.Cache();
    CacheBindings::Connect(
        cache, this, context_.Texts(),
        {[this] { barScreen->CategoriesChanged(); }, [this] { barScreen->MenuChanged(); }});
    cache.LoadStampNames();
}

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
        context_.Users().SetAdminMode(true);
        ShowAdministrationTools(true);
        icons->btnMenuAdministration->setToolTip(context_.Line(121));
    } else {
        icons->btnMenuAdministration->setToolTip(context_.Line(200));
    }
    icons->Repack();
}

void TfMainMenu::AfterLogout(bool administrator, bool nobodyLeft) {
    if (administrator) {
        context_.Users().SetAdminMode(false);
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

void TfMainMenu::ApplyLanguage() {
    MainWindowLanguage::Apply(this, windows_, context_, *this);
}

// Qt's fonts are Unicode: the character set only decides the code page that language
// files are read in, so there is nothing to put on the fonts themselves.
void TfMainMenu::ApplyCharsetAll() {}
void TfMainMenu::LoadPrinterList() {}
void TfMainMenu::CloseAllWorkTime() {
    context_.Logins().CloseAllWorkTime();
}

void TfMainMenu::ShowScreen(const QString& panelName) {
    for (StationScreen* screen : screens_) {
        screen->setVisible(screen->objectName() == panelName);
    }
}

void TfMainMenu::LayoutScreenPanels() {
    for (StationScreen* screen : screens_) {
        screen->hide();
        screen->setGeometry(kBorder, 77, width() - 2 * kBorder, height() - 86);
    }
}

void TfMainMenu::ShowTitle(const QString& text) {
    QFont f = LabelINFO->font();
    f.setPointSize(10);
    LabelINFO->setFont(f);
    LabelINFO->setStyleSheet(QStringLiteral("color: #000064;"));
    LabelINFO->setText(text);
    LabelINFO->adjustSize();
}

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

void TfMainMenu::ShowHelp(bool fromDialog, const QString& key) {
    HelpLauncher::Show(context_, key, fromDialog, DialogKind(), screenType, help_, this);
}

int TfMainMenu::DialogKind() const {
    return windows_.popUp != nullptr ? windows_.popUp->Kind() : TfPopUp::kNone;
}

void TfMainMenu::Execute(MenuCommand command) {
    using Kind = MenuCommand::Kind;
    switch (command.kind) {
        case Kind::Screen:
            OpenScreen(command.value);
            break;
        case Kind::AdministrationPage:
            OpenScreen(0);
            administrationScreen->SelectPage(command.value);
            break;
        case Kind::Exit:
            close();  // the same shutdown as the close button, work time included
            QCoreApplication::exit(0);
            break;
        case Kind::TableDialog:
        case Kind::CategoryDialog:
        case Kind::WarehouseDialog:
            break;  // the dialogs come with the catalogue
    }
}

void TfMainMenu::OpenScreen(int type) {
    StationScreen* screen = Screen(type);
    if (screen == nullptr || (type == 0 && !context_.Users().AdminMode())) {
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

void TfMainMenu::AdministrationPressed() {
    if (screenType == 1 && loginScreen->isVisible() && context_.Users().AdminMode()) {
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
    setMask(MainFrame::Shape(size()));
}

void TfMainMenu::PlaceFrameButtons() {
    const int top = MainFrame::kTitleTop + 3;
    const int w = width();
    btnClose->move(w - btnClose->width() - 2, top);
    btnMaximize->move(w - btnClose->width() - btnMaximize->width() - 2, top);
    btnMinimize->move(w - btnClose->width() - btnMinimize->width() - btnMaximize->width() - 4, top);
    btnHelp->move(btnMinimize->x() - btnHelp->width() - 5, top);
}

void TfMainMenu::CentreOnScreen() {
    const QScreen* display = screen();
    const QRect area = display != nullptr ? display->availableGeometry() : QRect(0, 0, 1024, 768);
    move(area.x() + Half(area.width()) - Half(width()),
         area.y() + Half(area.height()) - Half(height()));
}

void TfMainMenu::ApplyResizeRules(bool realChange) {
    PlaceFrameButtons();
    if (realChange) {
        LayoutScreenPanels();
    }
    for (StationScreen* screen : screens_) {
        screen->Relayout();
    }
}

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
    CentreOnScreen();
    ApplyShape();
    if (visible != nullptr) {
        ShowScreen(visible->objectName());
    }
    barScreen->RebuildForNewSize();
}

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

bool TfMainMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() == this) {
            return HandleKey(static_cast<QKeyEvent*>(event)->key());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfMainMenu::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    MainFrame::Paint(painter, size());
}

void TfMainMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyShape();
    StationScreen* current = Screen(screenType);
    ApplyResizeRules(true);
    if (current != nullptr) {
        ShowScreen(current->objectName());
    }
}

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

void TfMainMenu::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TfMainMenu::mousePressEvent(QMouseEvent* event) {
    if (event->position().y() < MainFrame::kHeaderHeight && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();  // the header images move the window
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace corvena
