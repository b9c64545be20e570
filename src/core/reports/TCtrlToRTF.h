#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/reports/ExportFont.h"

namespace corvena {

struct ExportGrid;
class ExportProgress;

// Writes a grid as a Rich Text Format document: a font and colour table, paragraphs and
// a bordered table, collected in memory and saved in one piece by Finish().
class TCtrlToRTF {
public:
    enum class Alignment { Left, Centre, Right };

    explicit TCtrlToRTF(double pixelsPerInch) : pixelsPerInch_(pixelsPerInch) {}

    // Adds a font table entry unless the font's name has one.
    void RegisterFont(const ExportFont& font);
    void WriteHeader();
    void WriteParagraph(const QString& text, const ExportFont& font, Alignment alignment);
    // A `progress` given counts the rows and stops the table when it is cancelled.
    void WriteTable(const ExportGrid& grid, ExportProgress* progress = nullptr);
    // Closes the document; saves it when a file name is given.
    void Finish(const QString& fileName);

    const QByteArray& Document() const { return out_; }

    // Text as 7-bit RTF: \ { } escaped, other characters as \uN?, line breaks as \line.
    static QByteArray Escape(const QString& text);
    // The right edges of the cells in twips: the running sum of the widths, a width
    // under 100 pixels taken as 110.
    static QList<int> CellBoundaries(const QList<int>& widthsPx, double pixelsPerInch);

private:
    QByteArray FontWords(const ExportFont& font) const;
    QByteArray RowStart(const ExportGrid& grid) const;
    void WriteRow(const QByteArray& start, int columns, const QStringList& cells);

    double pixelsPerInch_;
    QByteArray out_;
    QStringList fontNames_;
    QList<QByteArray> fontTable_;
};

}  // namespace corvena
