#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace corvena {

struct ExportGrid;
class ExportProgress;

// The export formats of a report grid. Each writer builds the whole file in memory and
// replaces the file in one step: a failure leaves an existing file as it was. Files are
// UTF-8 (RTF stays 7-bit). Raise UserError when the file cannot be written.
namespace GridWriters {

// `style` is the content of the style file of the html folder (empty when none);
// `now` gives the footer's date and time. A `progress` given counts the rows written and
// stops the writer, with nothing saved, when it is cancelled.
QByteArray GridHtml(const ExportGrid& grid, const QString& title, const QString& footer,
                    const QString& style, const QDateTime& now, ExportProgress* progress = nullptr);
QByteArray GridXml(const QString& element, const ExportGrid& grid,
                   ExportProgress* progress = nullptr);
QByteArray GridXls(const QString& title, const QString& footer, const ExportGrid& grid,
                   ExportProgress* progress = nullptr);
QByteArray GridRtf(const ExportGrid& grid, const QString& title, const QString& footer,
                   double pixelsPerInch, ExportProgress* progress = nullptr);

void WriteGridHtml(const ExportGrid& grid, const QString& title, const QString& footer,
                   const QString& fileName, const QString& style, const QDateTime& now,
                   ExportProgress* progress = nullptr);
void WriteGridXml(const QString& element, const ExportGrid& grid, const QString& fileName,
                  ExportProgress* progress = nullptr);
void WriteGridXls(const QString& title, const QString& footer, const ExportGrid& grid,
                  const QString& fileName, ExportProgress* progress = nullptr);
void WriteGridRtf(const ExportGrid& grid, const QString& title, const QString& footer,
                  const QString& fileName, double pixelsPerInch,
                  ExportProgress* progress = nullptr);

// Text for HTML: & < > " escaped, characters XML 1.0 does not allow dropped.
QString HtmlText(const QString& text);
// Text for XML: & < > escaped, characters XML 1.0 does not allow dropped.
QString XmlText(const QString& text);
// A column title as an element name: blanks and characters a name cannot hold become
// "_", "_" goes in front of a name that cannot start as it does; empty gives "_".
QString XmlTag(const QString& title);
// Writes the bytes whole or not at all.
void SaveWhole(const QString& fileName, const QByteArray& bytes);

}  // namespace GridWriters

}  // namespace corvena
