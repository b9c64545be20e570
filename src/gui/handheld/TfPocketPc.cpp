#include "gui/handheld/TfPocketPc.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/station/PocketInitFile.h"
#include "core/station/StationContext.h"
#include "gui/language/LanguageApplier.h"
#include "gui/language/LanguageBindings.h"

namespace corvena {

TfPocketPc::TfPocketPc(StationContext& context, QWidget* parent)
    : QWidget(parent, Qt::Tool), context_(context) {
    setObjectName(QStringLiteral("fPocketPc"));
    FormCreate();
}

void TfPocketPc::FormCreate() {
    const DebugLog& log = context_.Log();
    QSize size(kDefaultWidth, kDefaultHeight);
    log.Write(QStringLiteral("create pocketPc - step1"));
    const PocketInitFile file =
        PocketInitFile::Load(context_.Folders().program + QStringLiteral("initPocketPCFile.vl"));
    log.Write(QStringLiteral("create pocketPc - step2"));
    if (!file.error.isEmpty()) {
        log.Write(QStringLiteral("create pocketPc - step8") + file.error);
    } else if (file.found) {
        size = file.size;
        log.Write(QStringLiteral("create pocketPc - step3"));
    }
    resize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

}  // namespace corvena

namespace corvena {

void TfPocketPc::ApplyLanguage(const LanguageLines& lines) {
    LanguageApplier::Apply(this, LanguageBindings::PocketPc(), lines);
    LanguageApplier::ApplyLabels(this, lines);
}

}  // namespace corvena
