#pragma once

namespace corvena {

class TfMainMenu;
class TfPocketPc;
class TfPopUp;
class TfPopUpDefault;
class TfExportData;

// The program's windows, created once at start in a fixed order; each may still be
// missing while the ones before it are created.
struct StationWindows {
    TfMainMenu* mainMenu = nullptr;
    TfPocketPc* pocketPc = nullptr;
    TfPopUp* popUp = nullptr;
    TfPopUpDefault* popUpDefault = nullptr;
    TfExportData* exportData = nullptr;
};

}  // namespace corvena
