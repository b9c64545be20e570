#include "gui/main/CacheBindings.h"

#include <QComboBox>
#include <QListWidget>
#include <QWidget>

#include "core/db/IdChoiceList.h"
#include "core/db/TCache.h"
#include "gui/shell/IdCombo.h"

namespace corvena {

namespace {

void FillCombos(QWidget* window, const QStringList& names, const NameList& list,
                const LanguageLines& lines) {
    for (const QString& name : names) {
        if (auto* box = window->findChild<QComboBox*>(name)) {
            IdCombo::Fill(box, IdChoiceList::ForCombo(list, lines, IdCombo::Remembered(box)));
        }
    }
}

}  // namespace

void CacheBindings::Connect(TCache& cache, QWidget* window, const LanguageLines& lines,
                            BarHooks bar) {
    cache.OnChanged(QStringLiteral("EMPLOYEES"), [&cache, window, &lines] {
        FillCombos(window,
                   {QStringLiteral("cbEmployeeWorkTime"), QStringLiteral("cbPregledPazaraEmployee"),
                    QStringLiteral("cbPlataRadnik"), QStringLiteral("cbProdatoKonobar")},
                   cache.Employees(), lines);
    });
    cache.OnChanged(QStringLiteral("GRUPE"), [&cache, window, &lines, bar] {
        FillCombos(window, {QStringLiteral("cbMenuGroupId"), QStringLiteral("cbProdatoGrupe")},
                   cache.Categories(), lines);
        if (bar.categoriesChanged) {
            bar.categoriesChanged();
        }
    });
    cache.OnChanged(QStringLiteral("MAG"), [&cache, window, &lines] {
        FillCombos(window,
                   {QStringLiteral("cbMenuMagacinId"), QStringLiteral("cbStanjeMagacinaList")},
                   cache.WarehouseItems(), lines);
        if (auto* box = window->findChild<QListWidget*>(QStringLiteral("lbMagacinList"))) {
            IdCombo::Fill(
                box, IdChoiceList::ForListBox(cache.WarehouseItems(), IdCombo::Remembered(box)));
        }
    });
    cache.OnChanged(QStringLiteral("MENU"), [bar] {
        if (bar.menuChanged) {
            bar.menuChanged();
        }
    });
}

}  // namespace corvena
