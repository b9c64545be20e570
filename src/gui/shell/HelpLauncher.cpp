/*
 * Opens the help page for a key. It reads the help index from the help folder and passes its lines
 * to the cache when there is one. It then maps the key, or the screen's or dialog kind's key, to a
 * page in the user's language and shows that page in the help window. The window is made once
 * through the caller's pointer.
 */
#include "gui/shell/HelpLauncher.h"

#include <QFile>

#include "core/db/TCache.h"
#include "core/language/LanguageFile.h"
#include "core/station/HelpIndex.h"
#include "core/station/StationContext.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/TfHelp.h"

namespace corvena {

void HelpLauncher::Show(StationContext& context, const QString& key, bool fromDialog,
                        int dialogKind, Screen screen, TfHelp*& window, QWidget* parent) {
    const QString helpFolder = context.Folders().help;
    const QString indexPath = helpFolder + QString::fromLatin1(HelpIndex::kIndexFile);
    QFile index(indexPath);
    // Without the index no key can be mapped; the message names the path that was tried.
    if (!index.open(QIODevice::ReadOnly)) {
        Prompts::Get().Info(QStringLiteral("ERROR:Can not find help file ") + indexPath);
        return;
    }
    const QStringList lines = LanguageFile::SplitLines(QString::fromUtf8(index.readAll()));
    // The cache is given the index lines on every call, not only on the first.
    if (context.HasCache()) {
        context.Cache().SetHelpIndex(lines);
    }
    QString helpKey = key;
    if (helpKey.isEmpty()) {
        helpKey = fromDialog ? HelpIndex::KeyOfDialog(dialogKind)
                             : HelpIndex::KeyOfScreen(NumberOf(screen));
    }
    const QString path = HelpIndex::PagePath(helpFolder, context.User().Language(),
                                             HelpIndex::PageFor(lines, helpKey));
    // A missing page is reported before any window is created.
    if (!QFile::exists(path)) {
        Prompts::Get().Info(QStringLiteral("ERROR:Can not find help file ") + path);
        return;
    }
    // The caller's pointer keeps the window between calls; nothing here deletes it.
    if (window == nullptr) {
        window = new TfHelp(parent);
    }
    window->ShowPage(path);
}

}  // namespace corvena
