#pragma once

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

#include "gui/main/MenuCommand.h"
#include "gui/shell/ScreenHost.h"

class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

namespace corvena {

class StationContext;
class StationScreen;
class AdministrationScreen;
class LoginScreen;
class EmployeeScreen;
class WorkTimeScreen;
class BarScreen;
class IconRow;
class TopMenus;
class TfHelp;
struct StationWindows;

// The station's main window: a borderless frame that shows one screen at a time, with
// the title and message line, the top menus and icons, the timers and the keys.
class TfMainMenu : public QWidget, public ScreenHost {
    Q_OBJECT

public:
    static constexpr int kDesignWidth = 782;
    static constexpr int kDesignHeight = 572;
    static constexpr int kTitleTimerMs = 5624;
    static constexpr int kMessageMs = 2000;
    static constexpr int kSearchMs = 400;

    TfMainMenu(StationContext& context, StationWindows& windows, QWidget* parent = nullptr);
    ~TfMainMenu() override;

    // The creation sequence (runs from the constructor), the activation sequence (first
    // activation only) and the shutdown.
    void FormCreate();
    void FormActivate();
    void FormClose();

    void ShowScreen(const QString& panelName);
    void LayoutScreenPanels();
    void ShowTitle(const QString& text) override;
    void ShowMessageLine(const QString& text) override;
    void ShowErrorBox(const QString& text) override;
    void ShowInfoBox(const QString& text) override;
    int CurrentScreen() const override { return screenType; }
    void ClearPanelInputs(QWidget* panel);
    void ShowHelp(bool fromDialog, const QString& key = {});
    void Execute(MenuCommand command);
    // Refreshes the caches and shows the screen with its title and its list.
    void OpenScreen(int screenType) override;
    // The administration icon: the administration screen from the login screen of an
    // administrator, else the login screen.
    void AdministrationPressed();

    int screenType = -1;
    StationContext& Context() { return context_; }
    StationScreen* Screen(int screenType) const;
    QList<StationScreen*> Screens() const { return screens_; }
    bool Activated() const { return activated_; }

    QLabel* LabelINFO = nullptr;
    QLabel* labelError = nullptr;
    QToolButton* btnHelp = nullptr;
    QToolButton* btnMinimize = nullptr;
    QToolButton* btnMaximize = nullptr;
    QToolButton* btnClose = nullptr;
    TopMenus* topMenus = nullptr;
    IconRow* icons = nullptr;
    QTimer* searchTimer = nullptr;
    QTimer* messageTimer = nullptr;
    QTimer* titleTimer = nullptr;
    QLineEdit* edSankBarKod = nullptr;
    QTimer* timBarKOd = nullptr;

    LoginScreen* loginScreen = nullptr;
    AdministrationScreen* administrationScreen = nullptr;
    EmployeeScreen* employeeScreen = nullptr;
    WorkTimeScreen* workTimeScreen = nullptr;
    BarScreen* barScreen = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class StartupSequence;

    void BuildFrame();
    void BuildScreens();
    void ApplyShape();
    void PlaceFrameButtons();
    // Left = round(screen width / 2) - round(width / 2), top likewise.
    void CentreOnScreen();
    void ApplyResizeRules(bool realChange);

    void ToggleMaximize(bool down);
    bool HandleKey(int key);
    void SearchTimerFired();
    void BarCodeTimerFired();
    // Work that later parts of the station fill in.
    void LoadStampNames();
    void LoadTemplate();
    void ApplyLanguage();
    void ApplyCharsetAll();
    void LoadPrinterList();
    void CloseAllWorkTime();
    // The toolbar after a login or logout at this station.
    void AfterLogin(bool administrator);
    void AfterLogout(bool administrator, bool nobodyLeft);
    void ShowAdministrationTools(bool shown);
    // The kind of dialog the dialog form shows (for help), -1 when none.
    int DialogKind() const;

    StationContext& context_;
    StationWindows& windows_;
    QList<StationScreen*> screens_;
    TfHelp* help_ = nullptr;
    bool activated_ = false;
    bool closed_ = false;
};

}  // namespace corvena
