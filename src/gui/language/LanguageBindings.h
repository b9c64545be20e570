#pragma once

#include <QList>

#include "gui/language/LanguageBinding.h"

namespace corvena {

// Where each language line is shown, per window, in line order.
namespace LanguageBindings {

// The main window's own controls (the top menus' entries, the printer list and the
// printers tab come last, in MainWindowFinal).
const QList<LanguageBinding>& MainWindow();
const QList<LanguageBinding>& MainWindowFinal();
const QList<LanguageBinding>& PocketPc();

}  // namespace LanguageBindings

}  // namespace corvena
