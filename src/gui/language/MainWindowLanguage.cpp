/*
 * Applies the text table to the main window and its companion windows in a fixed order. First come
 * the main bindings, the stock sort box, the bill menus and the labels; a UserError there shows an
 * error box and stops everything. Next the pop-up, pocket and export windows are each applied, and
 * a failure goes to the message line without stopping the others. The final bindings run last, and
 * only when they succeed is the window title set.
 */
#include "gui/language/MainWindowLanguage.h"

#include <QComboBox>
#include <QWidget>
#include <functional>

#include "core/common/UserError.h"
#include "core/station/ProductInfo.h"
#include "core/station/StationContext.h"
#include "gui/catalogue/TfPopUp.h"
#include "gui/handheld/TfPocketPc.h"
#include "gui/language/AppliedLines.h"
#include "gui/language/LanguageApplier.h"
#include "gui/language/LanguageBindings.h"
#include "gui/main/StationWindows.h"
#include "gui/reports/TfExportData.h"
#include "gui/shell/ScreenHost.h"

namespace corvena {

void MainWindowLanguage::Apply(QWidget* window, StationWindows& windows, StationContext& context,
                               ScreenHost& host) {
    const TextTable& lines = context.Texts();
    try {
        LanguageApplier::Apply(window, LanguageBindings::MainWindow(), lines);
        if (auto* sort = window->findChild<QComboBox*>(QStringLiteral("cbStanjeMagacinaSort"))) {
            // The box's items are rebuilt from the two lines, so applying again still leaves
            // exactly two entries, with the first selected.
            sort->clear();
            sort->addItems({lines.Line(AppliedLines::kStockSortFirstLine),
                            lines.Line(AppliedLines::kStockSortSecondLine)});
            sort->setCurrentIndex(0);
        }
        // The tax entries stay only when vatPlaceholders is exactly "1"; any other value removes
        // them.
        LanguageApplier::ApplyBillMenus(window, lines,
                                        context.Settings().vatPlaceholders == QStringLiteral("1"));
        LanguageApplier::ApplyLabels(window, lines);
    } catch (const UserError& error) {
        host.ShowErrorBox(error.Text());
        return;
    }
    // The other windows report their own failures on the message line and the apply
    // goes on.
    const auto secondary = [&host](const std::function<void()>& apply) {
        try {
            apply();
        } catch (const UserError& error) {
            host.ShowMessageLine(error.Text());
        }
    };
    if (windows.popUp != nullptr) {
        secondary([&] { windows.popUp->ApplyDialogLanguage(lines); });
    }
    if (windows.pocketPc != nullptr) {
        secondary([&] { windows.pocketPc->ApplyLanguage(lines); });
    }
    if (windows.exportData != nullptr) {
        secondary([&] { windows.exportData->ApplyDialogLanguage(lines); });
    }
    try {
        LanguageApplier::Apply(window, LanguageBindings::MainWindowFinal(), lines);
    } catch (const UserError& error) {
        host.ShowErrorBox(error.Text());
        return;
    }
    // Only an editionMarker of exactly "tst" selects the test-edition title.
    window->setWindowTitle(context.Settings().editionMarker == QStringLiteral("tst")
                               ? ProductInfo::TestEditionTitle()
                               : ProductInfo::Title());
}

void MainWindowLanguage::ApplyToScreen(QWidget* screen, StationContext& context) {
    const TextTable& lines = context.Texts();
    try {
        // Follows the same order as Apply, without the stock sort box, the bill menus, the other
        // windows or the title; any UserError ends the apply with no message.
        LanguageApplier::Apply(screen, LanguageBindings::MainWindow(), lines);
        LanguageApplier::ApplyLabels(screen, lines);
        LanguageApplier::Apply(screen, LanguageBindings::MainWindowFinal(), lines);
    } catch (const UserError&) {
        // already shown when the language was applied to the window
    }
}

}  // namespace corvena
