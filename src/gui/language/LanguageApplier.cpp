/*
 * Puts language lines on a window's controls. Apply indexes every named descendant once, then for
 * each binding reads its line and hands every object with that name to Set, which picks the
 * property to change by the binding's target. ApplyLabels and ApplyBillMenus cover controls
 * outside the binding table: TFlabels by their own line number, and the two bill-layout popup
 * menus by fixed line constants.
 */
#include "gui/language/LanguageApplier.h"

#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

#include "core/language/LanguageLines.h"
#include "gui/language/AppliedLines.h"
#include "gui/language/GridTitles.h"
#include "gui/language/TFlabel.h"

namespace corvena {

namespace {

// The page's direct parent need not be the tab widget itself, so every ancestor is checked and the
// nearest QTabWidget wins; null when there is none.
QTabWidget* TabsOf(QWidget* page) {
    for (QWidget* w = page->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            return tabs;
        }
    }
    return nullptr;
}

}  // namespace

void LanguageApplier::Set(QObject* target, const LanguageBinding& binding, const QString& text) {
    using T = LanguageBinding::Target;
    switch (binding.target) {
        case T::Text:
            // A group box shows its caption as a title rather than a text property, so it is set
            // directly; any other object gets its "text" property, declared or dynamic.
            if (auto* box = qobject_cast<QGroupBox*>(target)) {
                box->setTitle(text);
            } else {
                target->setProperty("text", text);
            }
            break;
        case T::ToolTip:
            target->setProperty("toolTip", text);
            break;
        case T::Header:
            if (auto* grid = qobject_cast<QAbstractItemView*>(target)) {
                // Going through GridTitles keeps the title for models the grid is given later, not
                // only the current one.
                GridTitles::Set(grid, binding.index, text);
            }
            break;
        case T::Tab:
            if (auto* page = qobject_cast<QWidget*>(target)) {
                // A page with no tab widget above it is passed over.
                if (QTabWidget* tabs = TabsOf(page)) {
                    tabs->setTabText(tabs->indexOf(page), text);
                }
            }
            break;
        case T::MenuEntry:
            if (auto* menu = qobject_cast<QMenu*>(target)) {
                const QList<QAction*> entries = menu->actions();
                // An index past the menu's entries sets nothing; for example, index 5 on a
                // four-entry menu is skipped.
                if (binding.index < entries.size()) {
                    entries.at(binding.index)->setText(text);
                }
            }
            break;
    }
}

void LanguageApplier::Apply(QWidget* window, const QList<LanguageBinding>& bindings,
                            const LanguageLines& lines) {
    // One walk over the window, not one per binding: a window has hundreds of each.
    QHash<QString, QList<QObject*>> named;
    for (QObject* object : window->findChildren<QObject*>()) {
        if (!object->objectName().isEmpty()) {
            // Objects that share a name are all kept, so one binding reaches each of them.
            named[object->objectName()] << object;
        }
    }
    for (const LanguageBinding& binding : bindings) {
        // Read even when nothing bears the name: a short language file stops at its first
        // missing line.
        const QString text = lines.Line(binding.line);
        // A name that no object bears gives an empty list, and the binding changes nothing.
        for (QObject* target : named.value(QString::fromLatin1(binding.object))) {
            Set(target, binding, text);
        }
    }
}

void LanguageApplier::ApplyLabels(QWidget* window, const LanguageLines& lines) {
    for (TFlabel* label : window->findChildren<TFlabel*>()) {
        // A negative languageItem, the default, leaves the label's own caption alone.
        if (label->LanguageItem() >= 0) {
            label->setText(lines.Line(label->LanguageItem()));
        }
    }
}

void LanguageApplier::ApplyBillMenus(QWidget* window, const LanguageLines& lines, bool withTax) {
    if (auto* header = window->findChild<QMenu*>(QStringLiteral("billHeaderPopUp"))) {
        QList<QAction*> entries = header->actions();
        // The loop stops at the menu's own size, so a menu with fewer than six entries gets only
        // as many lines as it has entries.
        for (int i = 0; i < AppliedLines::kBillHeaderCount && i < entries.size(); ++i) {
            entries.at(i)->setText(lines.Line(AppliedLines::kBillHeaderFirstLine + i));
        }
        // A seventh entry is the tax entry. With withTax it gets the tax line; otherwise it is
        // removed and deleted. The menu then has six entries, so a later apply never reaches this
        // branch again.
        if (entries.size() == 7) {
            if (withTax) {
                entries.at(6)->setText(lines.Line(AppliedLines::kBillHeaderTaxLine));
            } else {
                header->removeAction(entries.at(6));
                delete entries.at(6);
            }
        }
    }
    if (auto* body = window->findChild<QMenu*>(QStringLiteral("billBodyPopUp"))) {
        QList<QAction*> entries = body->actions();
        for (int i = 0; i < AppliedLines::kBillBodyCount && i < entries.size(); ++i) {
            entries.at(i)->setText(lines.Line(AppliedLines::kBillBodyFirstLine + i));
        }
        // With five entries, the fourth is the tax entry and the fifth the last entry. Without
        // tax, the fourth is deleted and the list is read again, so the former fifth entry, now at
        // position 3, gets the last line.
        if (entries.size() == 5) {
            if (withTax) {
                entries.at(3)->setText(lines.Line(AppliedLines::kBillBodyTaxLine));
                entries.at(4)->setText(lines.Line(AppliedLines::kBillBodyLastLine));
            } else {
                body->removeAction(entries.at(3));
                delete entries.at(3);
                entries = body->actions();
                entries.at(3)->setText(lines.Line(AppliedLines::kBillBodyLastLine));
            }
        } else if (entries.size() == 4) {
            entries.at(3)->setText(lines.Line(AppliedLines::kBillBodyLastLine));
        }
    }
}

}  // namespace corvena
