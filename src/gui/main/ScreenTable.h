#pragma once

#include <QList>

#include "gui/shell/Screen.h"

class QWidget;

namespace corvena {

class AdministrationScreen;
class BarScreen;
class EmployeeScreen;
class LoginScreen;
class ScreenHost;
class StationContext;
class StationScreen;
class WorkTimeScreen;

// The twelve screen panels of the main window, built in the order of the screen table;
// screens that have no class of their own yet are empty panels.
class ScreenTable {
public:
    ScreenTable(StationContext& context, ScreenHost& host, QWidget* window);

    StationScreen* Panel(Screen screen) const;
    const QList<StationScreen*>& All() const { return screens_; }
    QList<StationScreen*>::const_iterator begin() const { return screens_.cbegin(); }
    QList<StationScreen*>::const_iterator end() const { return screens_.cend(); }

    AdministrationScreen* Administration() const { return administration_; }
    LoginScreen* Login() const { return login_; }
    EmployeeScreen* Employees() const { return employees_; }
    WorkTimeScreen* WorkTime() const { return workTime_; }
    BarScreen* Bar() const { return bar_; }

private:
    QList<StationScreen*> screens_;
    AdministrationScreen* administration_ = nullptr;
    LoginScreen* login_ = nullptr;
    EmployeeScreen* employees_ = nullptr;
    WorkTimeScreen* workTime_ = nullptr;
    BarScreen* bar_ = nullptr;
};

}  // namespace corvena
