#pragma once

#include <QString>

#include "gui/shell/Screen.h"

class QWidget;

namespace corvena {

class StationContext;
class TfHelp;

// Finds the help page of a screen or dialog through the help index and shows it.
namespace HelpLauncher {

// `key` empty: the key of the dialog kind (fromDialog) or of the screen. Shows the
// standard message when the index or the page is missing. `window` is created on
// first use and kept.
void Show(StationContext& context, const QString& key, bool fromDialog, int dialogKind,
          Screen screen, TfHelp*& window, QWidget* parent);

}  // namespace HelpLauncher

}  // namespace corvena
