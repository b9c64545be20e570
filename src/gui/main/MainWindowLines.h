#pragma once

// Language lines of the main window's frame and toolbar.
namespace corvena::MainWindowLines {

inline constexpr int kRestoreHintLine = 165;
inline constexpr int kMaximizeHintLine = 166;
inline constexpr int kAdministrationHintLine = 121;
inline constexpr int kLoginHintLine = 200;

}  // namespace corvena::MainWindowLines
