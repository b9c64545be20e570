#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

#include <QStringList>

#include "core/station/StartingDates.h"
#include "gui/main/MenuCommand.h"
#include "gui/shell/ScreenHost.h"

class QTimer;

namespace corvena {

class BarCodeInput;
class FrameButtons;
class IconRow;
class LateScreenSteps;
class LoginToolbar;
class MainWindowKeys;
class ScreenTable;
class StationContext;
class TfPopUp;
class StationScreen;
class TfHelp;
class TitleLine;
class TopMenus;
struct StationWindows;

// The station's main window: a borderless frame that shows one screen at a time, with
// the title and message line, the top menus and icons, the timers and the keys.
class TfMainMenu : public QWidget, public ScreenHost {
    Q_OBJECT

public:
    static constexpr int kDesignWidth = 782;
    static constexpr int kDesignHeight = 572;
    static constexpr int kTitleTimerMs = 5624;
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
    Screen CurrentScreen() const override { return current_; }
    void ShowHelp(bool fromDialog, const QString& key = {});
    // The dialog form's help button shows the page of the dialog it shows.
    void AttachDialogHelp(TfPopUp& popUp);
    void Execute(MenuCommand command);
    // Refreshes the caches and shows the screen with its title and its list.
    void OpenScreen(Screen screen) override;
    // The list dialog of tables, categories or warehouse items, over fresh caches.
    void OpenCatalogueDialog(MenuCommand::Kind kind);
    // Makes `screen` the current one and shows its panel, without caches, title or list.
    void SwitchTo(Screen screen);
    // The administration icon: the administration screen from the login screen of an
    // administrator, else the login screen.
    void AdministrationPressed();

    StationContext& Context() { return context_; }
    const ScreenTable& Screens() const { return *screens_; }
    StationScreen* ScreenPanel(Screen screen) const;
    TopMenus* Menus() const;
    IconRow* Icons() const;
    bool Activated() const { return activated_; }

    // Steps of the creation and activation sequences.
    void ClearTitle();
    void ApplyShape();
    void HideBarCodeInput();
    void ApplyResizeRules(bool realChange);
    void LoadStampNames();
    void LoadTemplate();
    void ApplyLanguage();
    void ApplyCharsetAll();
    // Reads the printer list now; the activation leaves it until it is first asked for
    // (printing, the printer page, the menu item's printer box).
    void LoadPrinterList();
    void LoadPrinterListWhenAsked();
    // Steps that reach screens built later: each screen built afterwards gets them too.
    void ApplyCreationSettings(const StartingDates& dates);
    void FillLanguageList(const QStringList& files, const QString& selected);
    void HidePrinterRouting();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildFrame();
    void ConnectScreen(StationScreen* screen);
    // Brings a screen built after the start up to date with the steps already run.
    void ScreenBuilt(StationScreen* screen);

    void SearchTimerFired();
    bool BarCodeScanned(const QString& code);
    void CloseAllWorkTime();
    void AfterLogin(bool administrator);
    void AfterLogout(bool administrator, bool nobodyLeft);
    // Updates a built bar screen; one built later reads the logins itself.
    void RebuildWaiterButtons();
    // The kind of dialog the dialog form shows (for help), -1 when none.
    int DialogKind() const;
    // Runs a step whose failure the shell shows in its own error box; false on failure.
    bool ShowingFailure(const std::function<void()>& step);

    StationContext& context_;
    StationWindows& windows_;
    Screen current_ = Screen::None;
    std::unique_ptr<ScreenTable> screens_;
    TitleLine* title_ = nullptr;
    LoginToolbar* toolbar_ = nullptr;
    BarCodeInput* barCode_ = nullptr;
    MainWindowKeys* keys_ = nullptr;
    QTimer* searchTimer_ = nullptr;
    QTimer* titleTimer_ = nullptr;
    FrameButtons* frameButtons_ = nullptr;
    TfHelp* help_ = nullptr;
    bool activated_ = false;
    bool closed_ = false;
    QSize shapedSize_;
    std::unique_ptr<LateScreenSteps> lateSteps_;
};

}  // namespace corvena
