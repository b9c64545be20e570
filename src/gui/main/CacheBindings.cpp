/*
 * Keeps the station's selection boxes in step with the cache. Connect registers a callback for
 * each change stamp. Employee, warehouse and category changes refill the boxes under the window
 * that show that list, while category and menu changes also call the bar screen's hooks when they
 * are set. Refill finds the boxes by object name and passes each box's remembered value to the
 * list builder.
 */
#include "gui/main/CacheBindings.h"

#include <QComboBox>
#include <QListWidget>
#include <QWidget>

#include "core/db/ChangeStamps.h"
#include "core/db/IdChoiceList.h"
#include "core/db/TCache.h"
#include "gui/shell/IdCombo.h"

namespace corvena {

namespace {

void FillCombos(QWidget* window, const QStringList& names, const NameList& list,
                const LanguageLines& lines) {
    for (const QString& name : names) {
        // A name with no box under the window is skipped, so a screen that has not been built yet
        // is not an error.
        if (auto* box = window->findChild<QComboBox*>(name)) {
            IdCombo::Fill(box, IdChoiceList::ForCombo(list, lines, IdCombo::Remembered(box)));
        }
    }
}

}  // namespace

void CacheBindings::Refill(const QString& name, const TCache& cache, QWidget* root,
                           const LanguageLines& lines) {
    if (name == ChangeStamps::kEmployees) {
        FillCombos(root,
                   {QStringLiteral("cbEmployeeWorkTime"), QStringLiteral("cbPregledPazaraEmployee"),
                    QStringLiteral("cbPlataRadnik"), QStringLiteral("cbProdatoKonobar")},
                   cache.Employees(), lines);
    } else if (name == ChangeStamps::kCategories) {
        FillCombos(root, {QStringLiteral("cbMenuGroupId"), QStringLiteral("cbProdatoGrupe")},
                   cache.Categories(), lines);
    } else if (name == ChangeStamps::kWarehouse) {
        FillCombos(root,
                   {QStringLiteral("cbMenuMagacinId"), QStringLiteral("cbStanjeMagacinaList")},
                   cache.WarehouseItems(), lines);
        if (auto* box = root->findChild<QListWidget*>(QStringLiteral("lbMagacinList"))) {
            // The warehouse list box gets a list built without language lines, unlike the combo
            // boxes.
            IdCombo::Fill(
                box, IdChoiceList::ForListBox(cache.WarehouseItems(), IdCombo::Remembered(box)));
        }
    }
}

void CacheBindings::Connect(TCache& cache, QWidget* window, const LanguageLines& lines,
                            BarHooks bar) {
    for (const QString& name : {ChangeStamps::kEmployees, ChangeStamps::kWarehouse}) {
        // name is captured by value on each pass, while the cache and the lines are captured by
        // reference, so both must outlive the cache's callbacks.
        cache.OnChanged(name,
                        [&cache, window, &lines, name] { Refill(name, cache, window, lines); });
    }
    cache.OnChanged(ChangeStamps::kCategories, [&cache, window, &lines, bar] {
        Refill(ChangeStamps::kCategories, cache, window, lines);
        // An empty hook is allowed and is simply not called.
        if (bar.categoriesChanged) {
            bar.categoriesChanged();
        }
    });
    // A menu change refills no box; only the bar hook runs.
    cache.OnChanged(ChangeStamps::kMenu, [bar] {
        if (bar.menuChanged) {
            bar.menuChanged();
        }
    });
}

}  // namespace corvena
