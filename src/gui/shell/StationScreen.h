#pragma once

#include <QFrame>
#include <QString>

#include "gui/shell/Screen.h"

namespace corvena {

class LanguageLines;
class StationContext;
struct StartingDates;

// One screen panel of the main window. The main window shows one at a time; each screen
// owns its controls and handlers and offers these hooks to the shell.
class StationScreen : public QFrame {
    Q_OBJECT

public:
    // The panel's name and title line come from the screen table.
    explicit StationScreen(Screen screen, QWidget* parent = nullptr);

    Screen ScreenType() const { return screen_; }
    int TitleLine() const { return InfoOf(screen_).titleLine; }

    // Creation sequence: the settings and starting dates the screen's controls show.
    virtual void ApplyCreationSettings(StationContext& context, const StartingDates& dates);
    // Before the screen is shown by the menu or its icon: resets its filter inputs.
    virtual void Opening();
    // Re-runs the screen's list or report query (the search timer's work).
    virtual void Refresh();
    // Places inner controls after the panel changed size.
    virtual void Relayout();

    // Empties the inputs whose direct parent is `panel`: edits tagged -1 become empty,
    // tagged -2 read "0"; combo boxes tagged -1 select their first entry; memos tagged -1
    // become empty.
    static void ClearInputs(QWidget* panel);
    // Marks a control for ClearInputs.
    static void Tag(QWidget* widget, int tag);

Q_SIGNALS:
    // A filter control changed: the main window starts its search timer.
    void FilterChanged();

private:
    Screen screen_;
};

}  // namespace corvena
