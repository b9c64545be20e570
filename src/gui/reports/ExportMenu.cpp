/*
 * Shows one export menu per window and writes a registered grid in the format picked from it.
 * Register ties a button to a grid and its file and element names. A click stores that entry as
 * the current one and drops the menu under the button; each menu action then calls Export with its
 * format. Export copies the grid on the GUI thread, asks for the target file and hands the writing
 * to ExportRunner. All buttons of a window share the current entry, so a menu action works on the
 * last pressed one.
 */
#include "gui/reports/ExportMenu.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "core/reports/ExportProgress.h"
#include "core/reports/GridWriters.h"
#include "core/station/StationContext.h"
#include "core/station/UserSettings.h"
#include "gui/reports/ExportFileChooser.h"
#include "gui/reports/ExportRunner.h"
#include "gui/reports/TfExportData.h"
#include "gui/reports/ViewExport.h"
#include "gui/reports/WaitCursor.h"
#include "gui/shell/CommonLines.h"
#include "gui/shell/ErrorGuard.h"

namespace corvena {

namespace {

// Per-format constants: the action's object name, the text line shown as the menu entry and
// progress label, a caption, the extension with its leading dot, and the filter name.
struct FormatInfo {
    const char* action;
    int line;
    const char* caption;
    const char* extension;
    const char* filterName;
};

// Xls breaks out of the switch so the final return serves it; a value outside the four cases also
// gets the Xls entry.
FormatInfo InfoOf(ExportMenu::Format format) {
    switch (format) {
        case ExportMenu::Format::Xml:
            return {"ExportasXMLComponent", 246, "Export as XML", ".xml", "XML files"};
        case ExportMenu::Format::Rtf:
            return {"ExportasRTFfileComponent", 247, "Export as RTF file", ".rtf", "RTF files"};
        case ExportMenu::Format::Html:
            return {"ExportasHTML", 248, "Export as HTML", ".html", "HTML files"};
        case ExportMenu::Format::Xls:
            break;
    }
    return {"ExportasXLS1", 256, "Export as XLS", ".xls", "Excel files"};
}

// Html gives "HTML files (*.html);;ALL Files (*)".
QString FilterOf(const FormatInfo& info) {
    return QStringLiteral("%1 (*%2);;ALL Files (*)")
        .arg(QString::fromLatin1(info.filterName), QString::fromLatin1(info.extension));
}

// Reads htmlStyle.vl from the html folder; a missing or unreadable file gives an empty style. Line
// ends become CR LF and one trailing line end is dropped: "a\r\nb\r\n" turns into "a\nb\n", then
// "a\nb", then "a\r\nb".
QString StyleText(const StationContext& context) {
    QFile file(QDir(context.Folders().html).filePath(QStringLiteral("htmlStyle.vl")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

}  // namespace

ExportMenu::ExportMenu(StationContext& context, QWidget* window)
    : QObject(window), context_(context), window_(window) {
    setObjectName(QStringLiteral("exportMenu"));
    menuExport = new QMenu(window);
    menuExport->setObjectName(QStringLiteral("menuExport"));
    // One action per format in this order, each run through ErrorGuard::Slot with its format
    // captured by value.
    for (const Format format : {Format::Xml, Format::Rtf, Format::Html, Format::Xls}) {
        const FormatInfo info = InfoOf(format);
        QAction* action = menuExport->addAction(context_.Line(info.line));
        action->setObjectName(QString::fromLatin1(info.action));
        connect(action, &QAction::triggered, this,
                ErrorGuard::Slot([this, format] { Export(format); }));
    }
}

// Of looks up the menu under this object name among the window's direct children, and the
// constructor parents it to the window, so a window gets a new menu only when it has none.
ExportMenu& ExportMenu::Of(StationContext& context, QWidget* window) {
    if (auto* menu = window->findChild<ExportMenu*>(QStringLiteral("exportMenu"),
                                                    Qt::FindDirectChildrenOnly)) {
        return *menu;
    }
    return *new ExportMenu(context, window);
}

// The entry is copied into the click lambda, but the context is held by reference and must outlive
// the button.
void ExportMenu::Register(StationContext& context, QPushButton* button, QTableView* grid,
                          const QString& fileName, const QString& element, int tag,
                          std::function<QString()> proposedTitle) {
    button->setText(context.Texts().LineOrFallback(CommonLines::kExportLine));
    const Entry entry{grid, fileName, element, tag, std::move(proposedTitle)};
    connect(button, &QPushButton::clicked, button, ErrorGuard::Slot([&context, button, entry] {
                Of(context, button->window()).ButtonClicked(button, entry);
            }));
}

// The entry and tag are overwritten before the menu opens. For a 24-pixel-high button the menu
// opens at the button's point (0, 23), mapped to the screen.
void ExportMenu::ButtonClicked(QPushButton* button, const Entry& entry) {
    current_ = entry;
    lastTag_ = entry.tag;
    // Under the button's lower left corner, one pixel higher.
    menuExport->popup(button->mapToGlobal(QPoint(0, button->height() - 1)));
}

// Made on the first non-XML export and kept for every later one.
TfExportData& ExportMenu::Dialog() {
    if (dialog_ == nullptr) {
        dialog_ = new TfExportData(context_, window_);
    }
    return *dialog_;
}

void ExportMenu::Export(Format format) {
    // Returns when the QPointer shows the grid was destroyed, or when no button has been pressed
    // yet.
    if (current_.grid.isNull()) {
        return;
    }
    const FormatInfo info = InfoOf(format);
    const QString proposed =
        QDir::home().filePath(current_.fileName + QString::fromLatin1(info.extension));
    const QString filter = FilterOf(info);
    const int charSet = context_.User().CharSet();
    const QString label = context_.Line(info.line);
    // XML takes no title or footer, so only the file chooser is asked; an empty name means
    // cancelled.
    if (format == Format::Xml) {
        const QString file = ExportFileChooser::Choose(window_, proposed, filter);
        if (file.isEmpty()) {
            return;
        }
        const WaitCursor wait;
        // The grid is captured by reference in the worker lambda; this holds because Run waits for
        // the worker before it returns.
        const ExportGrid grid = ViewExport::Read(current_.grid, charSet);
        ExportRunner::Run(window_, label, static_cast<int>(grid.rows.size()),
                          [&](ExportProgress& progress) {
                              GridWriters::WriteGridXml(current_.element, grid, file, &progress);
                          });
        return;
    }
    TfExportData& dialog = Dialog();
    const QString title = current_.proposedTitle ? current_.proposedTitle() : QString();
    if (dialog.AskExportData(proposed, filter, title) != QDialog::Accepted) {
        return;
    }
    const WaitCursor wait;
    const ExportGrid grid = ViewExport::Read(current_.grid, charSet);
    // Read here: the worker must not touch the dialog or the grid.
    const QString fileName = dialog.FileName();
    const QString chosenTitle = dialog.Title();
    const QString footer = dialog.Footer();
    // Only HTML reads the style and only RTF uses the grid's horizontal DPI; the time stamp is
    // taken once, before the worker starts.
    const QString style = format == Format::Html ? StyleText(context_) : QString();
    const double pixelsPerInch = current_.grid->logicalDpiX();
    const QDateTime now = QDateTime::currentDateTime();
    ExportRunner::Run(
        window_, label, static_cast<int>(grid.rows.size()), [&](ExportProgress& progress) {
            switch (format) {
                case Format::Html:
                    GridWriters::WriteGridHtml(grid, chosenTitle, footer, fileName, style, now,
                                               &progress);
                    break;
                case Format::Rtf:
                    GridWriters::WriteGridRtf(grid, chosenTitle, footer, fileName, pixelsPerInch,
                                              &progress);
                    break;
                case Format::Xls:
                    GridWriters::WriteGridXls(chosenTitle, footer, grid, fileName, &progress);
                    break;
                case Format::Xml:
                    break;
            }
        });
}

}  // namespace corvena
