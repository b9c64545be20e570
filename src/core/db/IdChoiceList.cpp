/*
 * Turns a loaded name list into what an id selection box shows, keeping the previously chosen id
 * selected while it is still listed; both builders share one selection rule.
 */
#include "core/db/IdChoiceList.h"

#include "core/common/NoId.h"
#include "core/language/LanguageLines.h"

namespace corvena {

namespace {

// Example: entries with ids [NO_ID, 7, 9] and previous id 9 give 2; previous id 4 gives 0; an
// empty list gives -1.
int IndexToSelect(const NameList& entries, std::optional<int> previousId) {
    if (entries.isEmpty()) {
        return -1;
    }
    if (previousId) {
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).id == *previousId) {
                return i;
            }
        }
    }
    // Nothing was selected, or the selected entry is gone: the first entry.
    return 0;
}

}  // namespace

IdChoices IdChoiceList::ForCombo(const NameList& list, const LanguageLines& lines,
                                 std::optional<int> previousId) {
    IdChoices choices;
    choices.entries.reserve(list.size() + 1);
    // The none entry is always at index 0, so a combo is never empty and falls back to "none".
    choices.entries.append(NameId{
        QStringLiteral("-- ") + lines.LineOrFallback(kNoneLine) + QStringLiteral(" --"), NO_ID});
    choices.entries.append(list);
    choices.selectedIndex = IndexToSelect(choices.entries, previousId);
    return choices;
}

IdChoices IdChoiceList::ForListBox(const NameList& list, std::optional<int> previousId) {
    IdChoices choices;
    choices.entries = list;
    choices.selectedIndex = IndexToSelect(choices.entries, previousId);
    choices.enabled = !choices.entries.isEmpty();
    return choices;
}

}  // namespace corvena
