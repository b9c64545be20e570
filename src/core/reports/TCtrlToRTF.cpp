/*
 * Builds an RTF document as bytes in out_. RegisterFont collects font table entries, WriteHeader
 * writes the font table and the fixed colour table, WriteParagraph and WriteTable append the body,
 * and Finish closes the document and can save it to a file. WriteHeader is the only place
 * fontTable_ reaches the output, so every font must be registered before it is called. Table rows
 * reuse one row definition built from the column widths, and all text goes through Escape.
 */
#include "core/reports/TCtrlToRTF.h"

#include <cmath>

#include "core/reports/ExportGrid.h"
#include "core/reports/ExportProgress.h"
#include "core/reports/GridWriters.h"

namespace corvena {

namespace {

struct Rgb {
    int r, g, b;
};

// WriteHeader writes this table in this order, so an entry's index is the \cf number that
// ColourWord writes; a font colour matches only if it equals an entry exactly.
constexpr Rgb kColours[] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                            {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                            {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                            {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

QByteArray FamilyWord(ExportFont::Family family) {
    switch (family) {
        case ExportFont::Family::Roman:
            return "froman";
        case ExportFont::Family::Swiss:
            return "fswiss";
        case ExportFont::Family::Modern:
            return "fmodern";
        case ExportFont::Family::Script:
            return "fscript";
        case ExportFont::Family::Decorative:
            return "fdecorative";
        case ExportFont::Family::DontCare:
            break;
    }
    return "fdontcare";
}

QByteArray CharSetWord(int charSet) {
    switch (charSet) {
        case 0:
        case 1:
        case 2:
        case 128:
        case 255:
            return "\\fcharset" + QByteArray::number(charSet);
        default:
            return {};
    }
}

// A font without a colour, or with a colour not in the table, gets no colour word.
QByteArray ColourWord(const ExportFont& font) {
    if (!font.hasColor) {
        return {};
    }
    for (int k = 0; k < 16; ++k) {
        const Rgb& c = kColours[k];
        if (c.r == font.red && c.g == font.green && c.b == font.blue) {
            return "\\cf" + QByteArray::number(k);
        }
    }
    return {};
}

QByteArray StyleWords(const ExportFont& font) {
    QByteArray words;
    if (font.bold) {
        words += "\\b";
    }
    if (font.italic) {
        words += "\\i";
    }
    if (font.underline) {
        words += "\\ul";
    }
    if (font.strikeOut) {
        words += "\\strike";
    }
    return words;
}

// Left needs no word because each paragraph and row starts with \pard, which resets the alignment
// to left.
QByteArray AlignmentWord(TCtrlToRTF::Alignment alignment) {
    switch (alignment) {
        case TCtrlToRTF::Alignment::Centre:
            return "\\qc";
        case TCtrlToRTF::Alignment::Right:
            return "\\qr";
        case TCtrlToRTF::Alignment::Left:
            break;
    }
    return {};
}

// For example, 40 px counts as 110 while 100 stays 100.
int EffectiveWidth(int widthPx) {
    return widthPx >= 100 ? widthPx : 110;
}

}  // namespace

QByteArray TCtrlToRTF::Escape(const QString& text) {
    bool plain = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7f || u == u'\\' || u == u'{' || u == u'}') {
            plain = false;
            break;
        }
    }
    if (plain) {
        return text.toLatin1();
    }
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u == u'\r') {
            // A CR LF pair is one break; the LF writes it.
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x7f) {
            out += static_cast<char>(u);
        } else if (u < 0x20) {
            out += ' ';
        } else {
            // RTF's \u takes a signed 16-bit number; surrogate pairs go as two.
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
    return out;
}

// Each edge is the running pixel total converted to twips at 1440 per inch, plus 108. For example,
// widths 50 and 200 at 96 ppi give 110/96*1440+108 = 1758 and 310/96*1440+108 = 4758. The 64-bit
// sum keeps the addition of widths from overflowing int.
QList<int> TCtrlToRTF::CellBoundaries(const QList<int>& widthsPx, double pixelsPerInch) {
    QList<int> edges;
    qint64 running = 0;
    for (const int w : widthsPx) {
        running += EffectiveWidth(w);
        edges << static_cast<int>(
            std::lround(static_cast<double>(running) / pixelsPerInch * 1440.0 + 108.0));
    }
    return edges;
}

// Fonts are keyed by name alone, so a later font with the same name but another family reuses the
// first entry. The \f number is the count of names so far, so it equals the index that FontWords
// finds.
void TCtrlToRTF::RegisterFont(const ExportFont& font) {
    if (fontNames_.contains(font.name)) {
        return;
    }
    fontTable_ << "{\\f" + QByteArray::number(fontNames_.size()) + "\\" + FamilyWord(font.family) +
                      CharSetWord(font.charSet) + " " + Escape(font.name) + ";}";
    fontNames_ << font.name;
}

void TCtrlToRTF::WriteHeader() {
    out_ += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720";
    out_ += "{\\fonttbl";
    for (const QByteArray& entry : std::as_const(fontTable_)) {
        out_ += entry;
    }
    out_ += "}";
    out_ += "{\\colortbl";
    for (const Rgb& c : kColours) {
        out_ += "\\red" + QByteArray::number(c.r) + "\\green" + QByteArray::number(c.g) + "\\blue" +
                QByteArray::number(c.b) + ";";
    }
    out_ += "}";
}

// An unregistered name falls back to \f0. The size is in half-points, so 10.5 pt becomes \fs21.
QByteArray TCtrlToRTF::FontWords(const ExportFont& font) const {
    const qsizetype index = fontNames_.indexOf(font.name);
    return "\\f" + QByteArray::number(index < 0 ? 0 : index) + "\\fs" +
           QByteArray::number(static_cast<int>(std::lround(font.pointSize * 2))) +
           StyleWords(font) + ColourWord(font);
}

void TCtrlToRTF::WriteParagraph(const QString& text, const ExportFont& font, Alignment alignment) {
    out_ += "\\par \\pard" + AlignmentWord(alignment) + "\\plain" + FontWords(font) + " " +
            Escape(text);
}

// Built once per table: the row borders, one cell definition per boundary, then an opened group in
// the grid font, which WriteRow closes after the cells.
QByteArray TCtrlToRTF::RowStart(const ExportGrid& grid) const {
    QByteArray start =
        "\\trowd\\trgaph108\\trrh260\\trleft90\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10"
        "\\trbrdrb\\brdrs\\brdrw10\\trbrdrr\\brdrs\\brdrw10\\trbrdrh\\brdrs\\brdrw10"
        "\\trbrdrv\\brdrs\\brdrw10";
    QList<int> widths;
    for (const ExportGrid::Column& c : grid.columns) {
        widths << c.widthPx;
    }
    for (const int edge : CellBoundaries(widths, pixelsPerInch_)) {
        start +=
            "\\clvertalt\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs"
            "\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\clcbpat8\\cltxlrtb\\cellx" +
            QByteArray::number(edge);
    }
    start += "\\pard\\ri-123\\nowidctlpar\\widctlpar\\intbl\\adjustright";
    start += " {" + FontWords(grid.font) + "\\cgrid0";
    return start;
}

// Writes exactly `columns` cells. Extra entries are dropped and missing ones become empty cells,
// so every row fits the definition.
void TCtrlToRTF::WriteRow(const QByteArray& start, int columns, const QStringList& cells) {
    // Every row repeats the same definition: the widths do not change from row to row.
    out_ += start;
    for (int i = 0; i < columns; ++i) {
        out_ += Escape(i < cells.size() ? cells.at(i) : QString());
        out_ += "\\cell ";
    }
    out_ += "}\\pard \\nowidctlpar\\widctlpar\\intbl\\adjustright {\\row}";
}

// Writes the stylesheet and list-numbering definitions, then the title row and one row per data
// row; only data rows are counted.
void TCtrlToRTF::WriteTable(const ExportGrid& grid, ExportProgress* progress) {
    out_ += "\\par \\pard\\plain\\cgrid";
    out_ += "{\\stylesheet{\\nowidctlpar\\widctlpar\\adjustright \\fs20\\cgrid \\snext0 Normal;}";
    out_ += "{\\*\\cs10 \\additive Default Paragraph Font;}}";
    out_ += "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang{\\pntxta";
    out_ += ".}}{\\*\\pnseclvl2\\pnucltr\\pnstart1\\pnindent720\\pnhang";
    out_ += "{\\pntxta .}}{\\*\\pnseclvl3\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxta";
    out_ += ".}}{\\*\\pnseclvl4\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxta";
    out_ += ")}}{\\*\\pnseclvl5\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta";
    out_ += ")}}{\\*\\pnseclvl6\\pnlcltr\\pnstart1\\pnindent720\\pnhang";
    out_ +=
        "{\\pntxtb (}{\\pntxta )}}{\\*\\pnseclvl7\\pnlcrm\\pnstart1\\pnindent720\\pnhang"
        "{\\pntxtb (}{\\pntxta";
    out_ += ")}}{\\*\\pnseclvl8\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta";
    out_ += ")}}{\\*\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}";
    QStringList titles;
    for (const ExportGrid::Column& c : grid.columns) {
        titles << c.title;
    }
    const QByteArray start = RowStart(grid);
    const int columns = static_cast<int>(grid.columns.size());
    WriteRow(start, columns, titles);
    for (const QStringList& row : grid.rows) {
        ExportProgress::Count(progress);
        WriteRow(start, columns, row);
    }
    // This open group is closed by Finish's two braces, together with the document group.
    out_ += "\\pard\\nowidctlpar\\widctlpar\\adjustright {";
}

// With an empty name the closed document stays available through Document().
void TCtrlToRTF::Finish(const QString& fileName) {
    out_ += "\r\n}}";
    if (!fileName.isEmpty()) {
        GridWriters::SaveWhole(fileName, out_);
    }
}

}  // namespace corvena
