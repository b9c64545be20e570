#include "gui/main/ScreenTable.h"

#include "gui/admin/AdministrationScreen.h"
#include "gui/bar/BarScreen.h"
#include "gui/shell/StationScreen.h"
#include "gui/staff/EmployeeScreen.h"
#include "gui/staff/LoginScreen.h"
#include "gui/staff/WorkTimeScreen.h"

namespace corvena {

ScreenTable::ScreenTable(StationContext& context, ScreenHost& host, QWidget* window) {
    for (const ScreenInfo& info : kScreenTable) {
        StationScreen* screen = nullptr;
        switch (info.screen) {
            case Screen::Administration:
                screen = administration_ = new AdministrationScreen(context, window);
                break;
            case Screen::Login:
                screen = login_ = new LoginScreen(context, host, window);
                break;
            case Screen::Employees:
                screen = employees_ = new EmployeeScreen(context, host, window);
                break;
            case Screen::WorkTime:
                screen = workTime_ = new WorkTimeScreen(context, host, window);
                break;
            case Screen::Bar:
                screen = bar_ = new BarScreen(context, host, window);
                break;
            default:
                screen = new StationScreen(info.screen, window);
        }
        screens_ << screen;
    }
}

StationScreen* ScreenTable::Panel(Screen screen) const {
    const int index = NumberOf(screen);
    return index >= 0 && index < screens_.size() ? screens_.at(index) : nullptr;
}

}  // namespace corvena
