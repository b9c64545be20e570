#pragma once

#include <QList>

#include "gui/language/LanguageBinding.h"

namespace corvena {

// Where each language line is shown, per window, in line order.
class LanguageBindings {
public:
    // The main window's own controls (the top menus' entries, the printer list and the
    // printers tab come last, in MainWindowFinal).
    static const QList<LanguageBinding>& MainWindow();
    static const QList<LanguageBinding>& MainWindowFinal();
    static const QList<LanguageBinding>& PocketPc();
};

}  // namespace corvena
