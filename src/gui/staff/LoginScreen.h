#pragma once

#include "gui/shell/StationScreen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace corvena {

class ScreenHost;
class StationContext;

// The login screen: user name and password, the employees logged in at this station
// and the logout of one of them.
class LoginScreen : public StationScreen {
    Q_OBJECT

public:
    LoginScreen(StationContext& context, ScreenHost& host, QWidget* parent);

    // Empties both login edits.
    void ClearLogin();
    void Relayout() override;

    // The login button (and Enter in the password edit).
    void Login();
    // A click on the logged-in list: the chosen employee may log out.
    void ChooseForLogout(int row);
    // The logout button: the chosen employee's password logs him or her out.
    void Logout();

    // The creation sequence shows the logo; the activation puts the login hint.
    void ShowLogo();
    void SetHint(const QString& text);
    void FocusUserName();
    // The login screen as the administration icon opens it: no logout, focus on the user
    // name.
    void ShowForLogin();

Q_SIGNALS:
    // After a login: `administrator` when the employee is the administrator.
    void LoggedIn(bool administrator);
    // After a logout: whether it was the administrator, and whether nobody is left.
    void LoggedOut(bool administrator, bool nobodyLeft);

private:
    QFrame* panelLogin1 = nullptr;
    QLabel* panelLoginLogo = nullptr;
    QLabel* Ll3 = nullptr;
    QLabel* LabelLoginUserName = nullptr;
    QLineEdit* edLoginUserName = nullptr;
    QLabel* labelLoginPassword = nullptr;
    QLineEdit* edLoginPassword = nullptr;
    QPushButton* btnLogin = nullptr;
    QTableView* EmployeeLoginGrid = nullptr;
    QLabel* LabelLogOut = nullptr;
    QLineEdit* edLogoutPassword = nullptr;
    QPushButton* btnLogout = nullptr;

    void HideLogout();

    StationContext& context_;
    ScreenHost& host_;
    int logoutRow_ = -1;
};

}  // namespace corvena
