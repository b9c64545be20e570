#pragma once

#include "app/StationScreen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace corvena {

class StationContext;

// The login screen: user name and password, the employees logged in at this station
// and the logout of one of them.
class LoginScreen : public StationScreen {
    Q_OBJECT

public:
    LoginScreen(StationContext& context, QWidget* parent);

    // Empties both login edits.
    void ClearLogin();
    void Relayout() override;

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

private:
    StationContext& context_;
};

}  // namespace corvena
