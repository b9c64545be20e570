/*
 * Records each start-up step that touches screens and applies it to the screens built so far.
 * Replay later applies the recorded steps to a screen built afterwards, each step only if it has
 * already run.
 */
#include "gui/main/LateScreenSteps.h"

#include "core/station/StationContext.h"
#include "gui/admin/AdministrationScreen.h"
#include "gui/bar/BarScreen.h"
#include "gui/language/MainWindowLanguage.h"
#include "gui/main/CacheBindings.h"
#include "gui/shell/StationScreen.h"

namespace corvena {

void LateScreenSteps::ApplyCreationSettings(const StartingDates& dates,
                                            const QList<StationScreen*>& built) {
    // The dates are kept so that Replay can give them to screens that do not exist yet.
    creationDates_ = dates;
    for (StationScreen* screen : built) {
        screen->ApplyCreationSettings(context_, dates);
    }
}

void LateScreenSteps::FillLanguageList(const QStringList& files, const QString& selected,
                                       const QList<StationScreen*>& built) {
    languageFiles_ = files;
    selectedLanguage_ = selected;
    for (StationScreen* screen : built) {
        // Only the administration screen has a language list; other screens are skipped.
        if (auto* administration = qobject_cast<AdministrationScreen*>(screen)) {
            administration->FillLanguageList(files, selected);
        }
    }
}

void LateScreenSteps::HidePrinterRouting(const QList<StationScreen*>& built) {
    printerRoutingHidden_ = true;
    for (StationScreen* screen : built) {
        if (auto* administration = qobject_cast<AdministrationScreen*>(screen)) {
            administration->HidePrinterRouting();
        }
    }
}

void LateScreenSteps::Replay(StationScreen* screen) const {
    if (creationDates_) {
        screen->ApplyCreationSettings(context_, *creationDates_);
    }
    auto* administration = qobject_cast<AdministrationScreen*>(screen);
    if (administration != nullptr && languageFiles_) {
        administration->FillLanguageList(*languageFiles_, selectedLanguage_);
    }
    // loadedLists_ is a set, so a list loaded twice is refilled once, and the refills come in no
    // fixed order.
    for (const QString& name : std::as_const(loadedLists_)) {
        CacheBindings::Refill(name, context_.Cache(), screen, context_.Texts());
    }
    if (languageApplied_) {
        MainWindowLanguage::ApplyToScreen(screen, context_);
    }
    // The layout is redone after texts, lists and language are in place, and the printer routing
    // is hidden only after it.
    screen->Relayout();
    if (administration != nullptr && printerRoutingHidden_) {
        administration->HidePrinterRouting();
    }
    if (auto* bar = qobject_cast<BarScreen*>(screen)) {
        bar->RebuildWaiterButtons();  // the waiters logged in so far
    }
}

}  // namespace corvena
