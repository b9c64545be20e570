#pragma once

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
    int value = 0;  // the screen number or the administration page
};

}  // namespace corvena
