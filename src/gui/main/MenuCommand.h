#pragma once

#include "gui/admin/AdministrationPage.h"
#include "gui/shell/Screen.h"

namespace corvena {

// What a top-menu item or a toolbar icon asks the main window to do.
struct MenuCommand {
    enum class Kind {
        Screen,
        AdministrationPage,
        TableDialog,
        CategoryDialog,
        WarehouseDialog,
        Exit
    };
    Kind kind = Kind::Screen;
    corvena::Screen screen = corvena::Screen::None;      // for Kind::Screen
    AdministrationPage page = AdministrationPage::Firm;  // for Kind::AdministrationPage

    static MenuCommand Open(corvena::Screen target) {
        return {Kind::Screen, target, AdministrationPage::Firm};
    }
    static MenuCommand Page(AdministrationPage page) {
        return {Kind::AdministrationPage, corvena::Screen::Administration, page};
    }
    static MenuCommand Of(Kind kind) {
        return {kind, corvena::Screen::None, AdministrationPage::Firm};
    }
};

}  // namespace corvena
