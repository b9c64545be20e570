#pragma once

#include <QList>

#include "gui/language/LanguageBinding.h"

class QObject;
class QWidget;

namespace corvena {

class LanguageLines;

// Puts language lines on the controls of a window. An unknown line number raises
// LanguageIndexError and stops the apply; the controls set before keep their texts.
// Controls a window does not have are passed over.
namespace LanguageApplier {

void Apply(QWidget* window, const QList<LanguageBinding>& bindings, const LanguageLines& lines);
// Every TFlabel of the window whose languageItem is 0 or more.
void ApplyLabels(QWidget* window, const LanguageLines& lines);
// The bill-template menus: the tax entries stay only when `withTax`.
void ApplyBillMenus(QWidget* window, const LanguageLines& lines, bool withTax);
void Set(QObject* target, const LanguageBinding& binding, const QString& text);

}  // namespace LanguageApplier

}  // namespace corvena
