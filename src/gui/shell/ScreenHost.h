#pragma once

#include <QString>

#include "gui/shell/Screen.h"

namespace corvena {

// What a screen asks of the main window that shows it.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    virtual void ShowTitle(const QString& text) = 0;
    virtual void ShowMessageLine(const QString& text) = 0;
    virtual void ShowErrorBox(const QString& text) = 0;
    virtual void ShowInfoBox(const QString& text) = 0;
    // Opens a screen the way its menu item does.
    virtual void OpenScreen(Screen screen) = 0;
    virtual Screen CurrentScreen() const = 0;
};

}  // namespace corvena
