#pragma once

// Language lines of the login, employees and work-time screens.
namespace corvena::StaffLines {

inline constexpr int kLoginRefusedLine = 140;
inline constexpr int kWelcomeLine = 141;
inline constexpr int kSavedLine = 148;
inline constexpr int kDeletedLine = 149;
inline constexpr int kEmployedSinceLine = 150;
inline constexpr int kAdministratorTitleLine = 208;
inline constexpr int kConfirmDeleteLine = 271;
// The first and last name captions, also the two sort orders of the employee list.
inline constexpr int kFirstNameLine = 94;
inline constexpr int kLastNameLine = 95;

}  // namespace corvena::StaffLines
