#pragma once

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

namespace corvena {

class TLCDLabel;
class TSpisakTuraZaStoModel;
class TStringGridTuraModel;

// The handheld window's controls, sized for fingers: the top bar and, in a body that
// scrolls when the window is smaller than they need, the login, order and table panels.
// The window owns the widgets; this names them.
class HandheldPanels {
public:
    // Finger-sized targets.
    static constexpr int kTarget = 48;

    HandheldPanels(QWidget* window, TStringGridTuraModel* order, TSpisakTuraZaStoModel* orders);

    // Portrait stacks each panel's parts; landscape puts them side by side.
    void ApplyOrientation(bool landscape);

    QLabel* panelTop = nullptr;
    QWidget* panelTopRight = nullptr;
    QPushButton* btnSwitch = nullptr;
    QWidget* panelLogin = nullptr;
    QLabel* LabelLoginUserName = nullptr;
    QLabel* labelLoginPassword = nullptr;
    QLineEdit* edLoginUserName = nullptr;
    QLineEdit* edLoginPassword = nullptr;
    QPushButton* btnLogin = nullptr;
    QWidget* panelSank = nullptr;
    QLabel* Flabel26 = nullptr;
    QComboBox* cbTables = nullptr;
    QToolButton* btnSankSnimi = nullptr;
    QToolButton* btnSankOtkazi = nullptr;
    QTableView* gridTura = nullptr;
    QComboBox* cbGroup = nullptr;
    QListWidget* lbMenuItems = nullptr;
    QWidget* panelTables = nullptr;
    QLabel* Flabel1 = nullptr;
    QComboBox* cbTables1 = nullptr;
    QCheckBox* checkSankSamoNeplaceni = nullptr;
    QTableView* gridSpisakTuraZaSto = nullptr;
    TLCDLabel* lcdNenaplaceno = nullptr;
    QToolButton* btnSankNaplatiTuru = nullptr;
    QToolButton* btnPrintCurrentBill = nullptr;
    QToolButton* btnSankNaplatiSve = nullptr;
    QToolButton* btnSankClear = nullptr;

private:
    void BuildLogin(QWidget* body);
    void BuildOrderPanel(QWidget* body, TStringGridTuraModel* order);
    void BuildTablePanel(QWidget* body, TSpisakTuraZaStoModel* orders);

    QBoxLayout* sankMiddle_ = nullptr;
    QBoxLayout* tablesMiddle_ = nullptr;
};

}  // namespace corvena
