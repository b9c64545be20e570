#pragma once

namespace corvena {

// One place where a language line is shown: a property of a named object.
struct LanguageBinding {
    enum class Target {
        Text,      // caption of a label, button, check box or menu entry
        ToolTip,   // hint
        Header,    // title of column `index` of a grid
        Tab,       // caption of the tab page with this name
        MenuEntry  // entry `index` of a popup menu
    };
    int line;
    const char* object;
    Target target;
    int index = 0;
};

}  // namespace corvena
