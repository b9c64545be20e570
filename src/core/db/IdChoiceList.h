#pragma once

#include <optional>

#include "core/db/NameList.h"

namespace corvena {

class LanguageLines;

// What an id selection box shows after its list was (re)loaded: the entries, which one
// to select (-1 none) and whether the box is enabled.
struct IdChoices {
    NameList entries;
    int selectedIndex = -1;
    bool enabled = true;
};

// The filling rules of the id selection boxes, so that a screen only copies the result
// into its widget. `previousId` is the id of the entry selected before (none: nothing was).
namespace IdChoiceList {
inline constexpr int kNoneLine = 184;

// A combo box: first the entry "-- " + line 184 + " --" with NO_ID, then the list. A
// language without line 184 gets the basic language's text: filling a box never
// fails on the length of the language.
IdChoices ForCombo(const NameList& list, const LanguageLines& lines, std::optional<int> previousId);
// A list box: the list alone; disabled while it is empty.
IdChoices ForListBox(const NameList& list, std::optional<int> previousId);

}  // namespace IdChoiceList

}  // namespace corvena
