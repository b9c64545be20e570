/*
 * Opens a help page for a given key, or for the current dialog or screen when no key is given. It
 * reads the help index from the station's help folder and shares its lines with the cache when
 * there is one. It then resolves the page for the user's language and shows it in a help window
 * that is created on first use.
 */
#include "HelpLauncher.h"

#include <QFile>

#include "Prompts.h"
#include "TfHelp.h"
#include "app/HelpIndex.h"
#include "app/StationContext.h"
#include "db/TCache.h"
#include "language/LanguageFile.h"

namespace corvena {

void HelpLauncher::Show(StationContext& context, const QString& key, bool fromDialog,
                        int dialogKind, int screenType, TfHelp*& window, QWidget* parent) {
    const QString helpFolder = context.Folders().help;
    const QString indexPath = helpFolder + QString::fromLatin1(HelpIndex::kIndexFile);
    QFile index(indexPath);
    // A missing index or page only produces an info box; no window is created or shown.
    if (!index.open(QIODevice::ReadOnly)) {
        Prompts::Get().Info(QStringLiteral("ERROR:Can not find help file ") + indexPath);
        return;
    }
    const QStringList lines = LanguageFile::SplitLines(QString::fromUtf8(index.readAll()));
    if (context.HasCache()) {
        context.Cache().SetHelpIndex(lines);
    }
    QString helpKey = key;
    if (helpKey.isEmpty()) {
        // An explicit key wins; otherwise fromDialog chooses between the dialog kind and the
        // screen type as the source of the key.
        helpKey =
            fromDialog ? HelpIndex::KeyOfDialog(dialogKind) : HelpIndex::KeyOfScreen(screenType);
    }
    const QString path = HelpIndex::PagePath(helpFolder, context.User().Language(),
                                             HelpIndex::PageFor(lines, helpKey));
    if (!QFile::exists(path)) {
        Prompts::Get().Info(QStringLiteral("ERROR:Can not find help file ") + path);
        return;
    }
    // The window pointer is taken by reference, so the caller keeps the window created here and
    // later calls reuse it.
    if (window == nullptr) {
        window = new TfHelp(parent);
    }
    window->ShowPage(path);
}

}  // namespace corvena
