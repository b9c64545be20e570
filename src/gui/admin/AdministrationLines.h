#pragma once

// Language lines of the administration screen.
namespace corvena::AdministrationLines {

inline constexpr int kLogoMissingLine = 244;

}  // namespace corvena::AdministrationLines
