#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/station/StartingDates.h"

namespace corvena {

class StationContext;
class StationScreen;

// The start-up steps that reach the screens, remembered so that a screen built later
// (screens are built when first opened) gets them too, in the same order.
class LateScreenSteps {
public:
    explicit LateScreenSteps(StationContext& context) : context_(context) {}

    void ApplyCreationSettings(const StartingDates& dates, const QList<StationScreen*>& built);
    void FillLanguageList(const QStringList& files, const QString& selected,
                          const QList<StationScreen*>& built);
    void HidePrinterRouting(const QList<StationScreen*>& built);
    void ListLoaded(const QString& name) { loadedLists_.insert(name); }
    void LanguageApplied() { languageApplied_ = true; }

    // Brings a screen built after the start up to date with the steps already run.
    void Replay(StationScreen* screen) const;

private:
    StationContext& context_;
    std::optional<StartingDates> creationDates_;
    std::optional<QStringList> languageFiles_;
    QString selectedLanguage_;
    bool languageApplied_ = false;
    bool printerRoutingHidden_ = false;
    QSet<QString> loadedLists_;
};

}  // namespace corvena
