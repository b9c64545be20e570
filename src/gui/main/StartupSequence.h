#pragma once

#include "gui/main/TfMainMenu.h"

namespace corvena {

// The main window's creation sequence (settings, language, starting values; no database)
// and its activation sequence (first database access, login screen, language on every
// window), each step marked in the debug log.
class StartupSequence {
public:
    explicit StartupSequence(TfMainMenu& window) : window_(window) {}

    void Create();
    // Creates the data module. A missing database in a folder named in network mode is
    // created only when the user says yes to a question naming its path; a failure is
    // shown with its text and the station goes on without a database.
    static bool OpenDatabase(StationContext& context);
    // The main window runs it once, at its first activation.
    void Activate();

private:
    // Starts the sender of activity lines by the settings just read.
    void StartActivityLog();
    // The language list of the administration screen; false (and the program ends) when
    // the language folder holds no language.
    bool FillLanguageList();

    TfMainMenu& window_;
};

}  // namespace corvena
