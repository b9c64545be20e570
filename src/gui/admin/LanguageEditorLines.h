#pragma once

// Language lines of the language editor.
namespace corvena::LanguageEditorLines {

inline constexpr int kLanguageLine = 23;          // the new-language prompt
inline constexpr int kNewLanguageTitle = 143;     // the new-language dialog's title
inline constexpr int kForbiddenCharacters = 144;  // a name with a forbidden character

}  // namespace corvena::LanguageEditorLines
