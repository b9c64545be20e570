/*
 * Holds the handheld window's fixed texts: numbers that TfPocketPc passes to the station's line
 * and activity-text lookups, and captions returned as literal strings instead of being looked up.
 */
#pragma once

#include <QString>

namespace corvena::HandheldLines {

inline constexpr int kTotalLine = 3;
inline constexpr int kWrongLoginLine = 140;
inline constexpr int kWelcomeLine = 141;
inline constexpr int kNoTableLine = 154;
// Activity texts of the handheld's lines.
inline constexpr int kSavedActivity = 0;
inline constexpr int kCollectedActivity = 1;
inline constexpr int kLoginActivity = 3;

inline QString Caption() {
    return QStringLiteral("Cafe - Pocket PC version");
}
inline QString OrderPanelCaption() {
    return QStringLiteral("Sink");
}
inline QString TablePanelCaption() {
    return QStringLiteral("Orders");
}
// Shown when a bill loaded on the table panel was saved by a different employee than the one
// logged in.
inline QString OnlyOwnBills() {
    return QStringLiteral("You may print only bills you created");
}

}  // namespace corvena::HandheldLines
