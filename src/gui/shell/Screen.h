#pragma once

namespace corvena {

// The screens of the main window. The numbers are the stored screen numbers (help keys,
// the order of the screen table); code names the screen, never the number.
enum class Screen {
    None = -1,  // before the first screen is shown
    Administration = 0,
    Login = 1,
    Employees = 2,
    MenuItems = 3,
    Bar = 4,
    WorkTime = 5,
    Takings = 6,
    Stock = 7,
    Sold = 8,
    Salaries = 9,
    PrintedBills = 10,
    Warehouse = 11,
};

// What the main window knows of each screen: its panel and its title line.
struct ScreenInfo {
    Screen screen;
    const char* panel;
    int titleLine;
};

inline constexpr ScreenInfo kScreenTable[] = {
    {Screen::Administration, "panelAdministration", 121},
    {Screen::Login, "PanelLogin", 200},
    {Screen::Employees, "panelEmployee", 120},
    {Screen::MenuItems, "panelMenu", 115},
    {Screen::Bar, "panelSank", 119},
    {Screen::WorkTime, "panelWorkTime", 122},
    {Screen::Takings, "panelPregledPazara", 123},
    {Screen::Stock, "panelStanjeMagacina", 124},
    {Screen::Sold, "panelProdato", 125},
    {Screen::Salaries, "panelPlata", 126},
    {Screen::PrintedBills, "panelPrintRacun", 127},
    {Screen::Warehouse, "panelUnesiRobu", 201},
};

constexpr const ScreenInfo& InfoOf(Screen screen) {
    return kScreenTable[static_cast<int>(screen)];
}

// The stored number of a screen (help index, logs).
constexpr int NumberOf(Screen screen) {
    return static_cast<int>(screen);
}

}  // namespace corvena
