#pragma once

class QWidget;

namespace corvena {

class ScreenHost;
class StationContext;
struct StationWindows;

// Puts the text table on the main window and asks the other windows to do the same,
// in the order that keeps a short language file's failure to the controls after it.
namespace MainWindowLanguage {

void Apply(QWidget* window, StationWindows& windows, StationContext& context, ScreenHost& host);
// Puts the main window's lines on a screen built after the language was applied. A
// failure was shown by that apply; it stops this one at the same line, silently.
void ApplyToScreen(QWidget* screen, StationContext& context);

}  // namespace MainWindowLanguage

}  // namespace corvena
