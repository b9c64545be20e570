#pragma once

#include <QList>
#include <functional>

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
class MenuItemScreen;
class StockScreen;
class WarehouseEntryScreen;
class WorkTimeScreen;

// The twelve screen panels of the main window in the order of the screen table; screens
// that have no class of their own yet are empty panels. The administration, employee, work
// time and bar screens are built when first asked for (the station starts on the login
// screen); `built` is told of each, to bring it up to date with the start-up.
class ScreenTable {
public:
    ScreenTable(StationContext& context, ScreenHost& host, QWidget* window,
                std::function<void(StationScreen*)> built);

    // Builds the screen when it is not built yet.
    StationScreen* Panel(Screen screen) const;
    // Every screen, the ones not built yet built first.
    const QList<StationScreen*>& All() const;
    QList<StationScreen*>::const_iterator begin() const { return All().cbegin(); }
    QList<StationScreen*>::const_iterator end() const { return All().cend(); }
    // The screens built so far, in the order of the screen table.
    QList<StationScreen*> Built() const;

    AdministrationScreen* Administration() const;
    LoginScreen* Login() const { return login_; }
    EmployeeScreen* Employees() const;
    WorkTimeScreen* WorkTime() const;
    BarScreen* Bar() const;
    MenuItemScreen* MenuItems() const;
    StockScreen* Stock() const;
    WarehouseEntryScreen* WarehouseEntries() const;
    // The bar screen when it is built, else nullptr: what only updates a built screen.
    BarScreen* BarIfBuilt() const { return bar_; }

private:
    StationScreen* Build(Screen screen) const;

    StationContext& context_;
    ScreenHost& host_;
    QWidget* window_;
    std::function<void(StationScreen*)> built_;
    // nullptr where a screen is not built yet.
    mutable QList<StationScreen*> screens_;
    mutable AdministrationScreen* administration_ = nullptr;
    LoginScreen* login_ = nullptr;
    mutable EmployeeScreen* employees_ = nullptr;
    mutable WorkTimeScreen* workTime_ = nullptr;
    mutable BarScreen* bar_ = nullptr;
    mutable MenuItemScreen* menuItems_ = nullptr;
    mutable StockScreen* stock_ = nullptr;
    mutable WarehouseEntryScreen* warehouseEntries_ = nullptr;
};

}  // namespace corvena
