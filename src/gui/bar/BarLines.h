#pragma once

// Language lines of the bar screen.
namespace corvena::BarLines {

inline constexpr int kNoTableLine = 154;
inline constexpr int kNoWaiterLine = 155;
inline constexpr int kWrongPasswordLine = 156;
inline constexpr int kCollectedLine = 157;
inline constexpr int kGrandTotalQuestionLine = 218;
// The caption of the password prompt, followed by the waiter's name.
inline constexpr int kPasswordPromptLine = 90;

}  // namespace corvena::BarLines
