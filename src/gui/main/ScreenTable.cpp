/*
 * Keeps one slot per screen of kScreenTable. The login screen and screens without a class of their
 * own are built at once; the rest stay null until Build creates them on first request. Build
 * stacks each new screen among its siblings by table position and reports it through the built
 * callback. The typed accessors, All and the iterators build on demand, while Built and BarIfBuilt
 * never build. The const methods change only mutable members.
 */
#include "gui/main/ScreenTable.h"

#include "gui/admin/AdministrationScreen.h"
#include "gui/bar/BarScreen.h"
#include "gui/catalogue/MenuItemScreen.h"
#include "gui/catalogue/StockScreen.h"
#include "gui/catalogue/WarehouseEntryScreen.h"
#include "gui/main/TfMainMenu.h"
#include "gui/reports/PrintedBillsScreen.h"
#include "gui/reports/SalariesScreen.h"
#include "gui/reports/SoldItemsScreen.h"
#include "gui/reports/TakingsScreen.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/StationScreen.h"
#include "gui/staff/EmployeeScreen.h"
#include "gui/staff/LoginScreen.h"
#include "gui/staff/WorkTimeScreen.h"

namespace corvena {

namespace {

// Screens built when first asked for; the login screen shows first.
bool BuiltLater(Screen screen) {
    // Eleven screens; every other screen of the table is built in the constructor.
    return screen == Screen::Administration || screen == Screen::Employees ||
           screen == Screen::WorkTime || screen == Screen::Bar || screen == Screen::Stock ||
           screen == Screen::MenuItems || screen == Screen::Warehouse ||
           screen == Screen::Takings || screen == Screen::Sold || screen == Screen::Salaries ||
           screen == Screen::PrintedBills;
}

}  // namespace

// The login screen is created with the host and kept in login_; the screens built later get a null
// slot.
ScreenTable::ScreenTable(StationContext& context, ScreenHost& host, QWidget* window,
                         std::function<void(StationScreen*)> built)
    : context_(context), host_(host), window_(window), built_(std::move(built)) {
    for (const ScreenInfo& info : kScreenTable) {
        StationScreen* screen = nullptr;
        switch (info.screen) {
            case Screen::Login:
                screen = login_ = new LoginScreen(context, host, window);
                break;
            default:
                if (!BuiltLater(info.screen)) {
                    screen = new StationScreen(info.screen, window);
                }
        }
        // A slot is added even when it is null, so each index matches the table position.
        screens_ << screen;
    }
}

StationScreen* ScreenTable::Build(Screen screen) const {
    const int index = NumberOf(screen);
    // An index outside the list gives nullptr.
    if (index < 0 || index >= screens_.size()) {
        return nullptr;
    }
    if (screens_.at(index) != nullptr) {
        return screens_.at(index);
    }
    StationScreen* built = nullptr;
    switch (screen) {
        case Screen::Administration:
            built = administration_ = new AdministrationScreen(context_, window_);
            // The language request is wired only when the host is the main window itself.
            if (auto* main = dynamic_cast<TfMainMenu*>(&host_)) {
                QObject::connect(administration_, &AdministrationScreen::ApplyLanguageRequested,
                                 main, ErrorGuard::Slot([main] { main->ApplyLanguage(); }));
            }
            break;
        case Screen::Employees:
            built = employees_ = new EmployeeScreen(context_, host_, window_);
            break;
        case Screen::WorkTime:
            built = workTime_ = new WorkTimeScreen(context_, host_, window_);
            break;
        case Screen::Bar:
            built = bar_ = new BarScreen(context_, host_, window_);
            break;
        case Screen::MenuItems:
            built = menuItems_ = new MenuItemScreen(context_, host_, window_);
            break;
        case Screen::Stock:
            built = stock_ = new StockScreen(context_, host_, window_);
            break;
        case Screen::Warehouse:
            built = warehouseEntries_ = new WarehouseEntryScreen(context_, host_, window_);
            break;
        case Screen::Takings:
            built = new TakingsScreen(context_, host_, window_);
            break;
        case Screen::Sold:
            // The sold-items screen is the only one here built without the host.
            built = new SoldItemsScreen(context_, window_);
            break;
        case Screen::Salaries:
            built = new SalariesScreen(context_, host_, window_);
            break;
        case Screen::PrintedBills:
            built = new PrintedBillsScreen(context_, host_, window_);
            break;
        default:
            return nullptr;
    }
    // The screen is stored before the callback runs, so a callback that asks for it again gets it
    // instead of building a second one.
    screens_[index] = built;
    // Stacked where it would have been built, under the screens after it.
    for (int i = index + 1; i < screens_.size(); ++i) {
        // The first later slot that is already built decides. Building slot 3 while slot 4 is null
        // and slot 5 is built puts it under 5; with no later slot built, it keeps the stacking it
        // was created with.
        if (screens_.at(i) != nullptr) {
            built->stackUnder(screens_.at(i));
            break;
        }
    }
    if (built_) {
        built_(built);
    }
    return built;
}

StationScreen* ScreenTable::Panel(Screen screen) const {
    return Build(screen);
}

// Each typed accessor builds its screen first, then returns the pointer Build stored in the
// matching member.
AdministrationScreen* ScreenTable::Administration() const {
    Build(Screen::Administration);
    return administration_;
}

EmployeeScreen* ScreenTable::Employees() const {
    Build(Screen::Employees);
    return employees_;
}

WorkTimeScreen* ScreenTable::WorkTime() const {
    Build(Screen::WorkTime);
    return workTime_;
}

MenuItemScreen* ScreenTable::MenuItems() const {
    Build(Screen::MenuItems);
    return menuItems_;
}

StockScreen* ScreenTable::Stock() const {
    Build(Screen::Stock);
    return stock_;
}

WarehouseEntryScreen* ScreenTable::WarehouseEntries() const {
    Build(Screen::Warehouse);
    return warehouseEntries_;
}

BarScreen* ScreenTable::Bar() const {
    Build(Screen::Bar);
    return bar_;
}

const QList<StationScreen*>& ScreenTable::All() const {
    // Builds every screen not yet built, so begin and end also build all of them.
    for (const ScreenInfo& info : kScreenTable) {
        Build(info.screen);
    }
    return screens_;
}

QList<StationScreen*> ScreenTable::Built() const {
    // Builds nothing; collects only the non-null slots.
    QList<StationScreen*> built;
    for (StationScreen* screen : screens_) {
        if (screen != nullptr) {
            built << screen;
        }
    }
    return built;
}

}  // namespace corvena
