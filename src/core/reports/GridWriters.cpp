/*
 * Builds HTML, XML, tab-separated and RTF files from an ExportGrid as whole byte arrays, then
 * SaveWhole writes them through QSaveFile, so a failed write leaves the old file. Each row loop
 * counts its row on the progress first, so a cancel throws Cancelled before the bytes are complete
 * and nothing is saved. The text writers collect items, each followed by CR LF and encoded as
 * UTF-8. Rows shorter than the column list get empty cells, and cells beyond it are left out.
 * Escaping returns the text unchanged when PlainText finds nothing to change.
 */
#include "core/reports/GridWriters.h"

#include <QLocale>
#include <QSaveFile>
#include <QStringList>

#include "core/common/UserError.h"
#include "core/reports/ExportGrid.h"
#include "core/reports/ExportProgress.h"
#include "core/reports/TCtrlToRTF.h"

namespace corvena {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The items of a text file: each written followed by CR LF.
QByteArray Lines(const QStringList& items) {
    // Each item, the last one too, gets CR LF: {"a", "b"} gives "a\r\nb\r\n".
    QString text;
    for (const QString& item : items) {
        text += item;
        text += kCrLf;
    }
    return text.toUtf8();
}

// The Char ranges of XML 1.0: tab, LF and CR among the controls, no surrogates, and neither FFFE
// nor FFFF.
bool AllowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool NameStart(char32_t c) {
    // A letter or underscore; the colon is not accepted, so no tag carries a namespace prefix.
    return c == U'_' || QChar::isLetter(c);
}

bool NameChar(char32_t c) {
    return NameStart(c) || QChar::isDigit(c) || c == U'-' || c == U'.' || QChar::isMark(c);
}

// A field of a tab-separated line: tabs and line breaks would start new cells or rows.
QString XlsField(QString text) {
    // "a\tb\nc" becomes "a b c".
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n') {
            c = u' ';
        }
    }
    return text;
}

// Whether a text can be written as it is: no markup, no character XML refuses.
bool PlainText(const QString& text, bool quotes) {
    // Checks UTF-16 units, so any surrogate unit fails the test and the text takes the slower
    // path, where toUcs4 rejoins the pairs.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'&' || u == u'<' || u == u'>' || (quotes && u == u'"') ||
            (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || (u >= 0xD800 && u <= 0xDFFF) ||
            u >= 0xFFFE) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString GridWriters::HtmlText(const QString& text) {
    if (PlainText(text, true)) {
        return text;
    }
    QString out;
    out.reserve(text.size());
    // Works on whole code points, so a character above FFFF is checked as one.
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
            case U'&':
                out += QStringLiteral("&amp;");
                break;
            case U'<':
                out += QStringLiteral("&lt;");
                break;
            case U'>':
                out += QStringLiteral("&gt;");
                break;
            case U'"':
                out += QStringLiteral("&quot;");
                break;
            default:
                // Control characters are not text in HTML either.
                if (AllowedInXml(c)) {
                    out += QString::fromUcs4(&c, 1);
                }
        }
    }
    return out;
}

QString GridWriters::XmlText(const QString& text) {
    if (PlainText(text, false)) {
        return text;
    }
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        // Quotes stay as they are, since this text only goes into element content.
        if (c == U'&') {
            out += QStringLiteral("&amp;");
        } else if (c == U'<') {
            out += QStringLiteral("&lt;");
        } else if (c == U'>') {
            out += QStringLiteral("&gt;");
        } else if (AllowedInXml(c)) {
            out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

QString GridWriters::XmlTag(const QString& title) {
    QString tag;
    const QList<uint> chars = title.toUcs4();
    for (const char32_t c : chars) {
        // "Unit price" gives "Unit_price".
        tag += NameChar(c) && AllowedInXml(c) ? QString::fromUcs4(&c, 1) : QStringLiteral("_");
    }
    // "2nd" gives "_2nd", since a digit may not start a name; an empty title gives "_".
    if (tag.isEmpty() || !NameStart(tag.toUcs4().constFirst())) {
        tag.prepend(u'_');
    }
    return tag;
}

void GridWriters::SaveWhole(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    // Short-circuit order: commit is reached only after a complete write, and an uncommitted
    // QSaveFile leaves the target file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw UserError(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    }
}

QByteArray GridWriters::GridHtml(const ExportGrid& grid, const QString& title,
                                 const QString& footer, const QString& style, const QDateTime& now,
                                 ExportProgress* progress) {
    // The title is escaped once and used in both the title element and the header.
    const QString t = HtmlText(title);
    QStringList items;
    // Without the declared encoding a reader takes the bytes as Latin-1.
    items << QStringLiteral(
                 "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" "
                 "content=\"text/html; charset=utf-8\">\r\n<title>") +
                 t + QStringLiteral("</title>\r\n");
    // The style text is put in as given, without escaping.
    items << style + kCrLf + QStringLiteral("</head>\r\n");
    items << QStringLiteral("<body bgcolor=lavender>\r\n");
    items << QStringLiteral("<center><div class=\"header\">") + t +
                 QStringLiteral("</div></center>\r\n<br>\r\n");
    items << QStringLiteral(
        "<table border=\"1\" cellpadding=\"1\" cellspacing=\"1\" width=\"100%\" "
        "bgColor=deepskyblue>\r\n");
    items << QStringLiteral("   <tr class=\"rowHeader\">\r\n");
    for (const ExportGrid::Column& c : grid.columns) {
        items << QStringLiteral("         <td nowrap>") + HtmlText(c.title) +
                     QStringLiteral("</td>\r\n");
    }
    items << QStringLiteral("   </tr>");
    for (const QStringList& row : grid.rows) {
        // Counted before the row's markup, so a cancel throws before the row is added.
        ExportProgress::Count(progress);
        items << QStringLiteral("   <tr class=\"rowData\">\r\n");
        for (int i = 0; i < grid.columns.size(); ++i) {
            const QString text = i < row.size() ? row.at(i) : QString();
            items << QStringLiteral("         <td nowrap>");
            // An empty cell gets a non-breaking space, so the cell is not left empty.
            items << (text.isEmpty() ? QStringLiteral("&nbsp;") : HtmlText(text));
            items << QStringLiteral("         </td>\r\n");
        }
        items << QStringLiteral("   </tr>");
    }
    items << QStringLiteral("</table>\r\n<br><br>");
    const QString tab = QStringLiteral("   \t");
    // The default locale gives the footer its short date and long time formats.
    const QLocale locale;
    QStringList foot;
    foot << QStringLiteral(
                "<table border=\"0\" cellpadding=\"1\" cellspacing=\"1\" width=\"100%\" "
                "bgColor=lavender>")
         << QStringLiteral("   <tr class=\"footer\">")
         << tab + QStringLiteral("<td nowrap colspan=3 align=\"center\"> ") + HtmlText(footer) +
                QStringLiteral(" </td>")
         << QStringLiteral("</tr>") << QStringLiteral("   <tr class=\"footer\">")
         << tab + QStringLiteral("<td nowrap width=\"5%\"> Date: </td>")
         << tab + QStringLiteral("<td nowrap width=\"10%\"> ") +
                HtmlText(locale.toString(now.date(), QLocale::ShortFormat)) +
                QStringLiteral("</td>")
         << tab + QStringLiteral("<td nowrap align=\"right\"> <small></small></td>")
         << QStringLiteral("</tr>") << QStringLiteral("<tr class=\"footer\">")
         << tab + QStringLiteral("<td nowrap width=\"5%\"> Time: </td>")
         << tab + QStringLiteral("<td nowrap width=\"10%\"> ") +
                HtmlText(locale.toString(now.time(), QLocale::LongFormat)) + QStringLiteral("</td>")
         << tab + QStringLiteral("<td nowrap align=\"right\"> <small></small></td>")
         << QStringLiteral("</tr>") << QStringLiteral("</table>");
    items << foot.join(kCrLf) + kCrLf;
    items << QStringLiteral("</body></html>");
    return Lines(items);
}

QByteArray GridWriters::GridXml(const QString& element, const ExportGrid& grid,
                                ExportProgress* progress) {
    // One name is used for the root element and for each row: "Bills" gives <Bills_Data> holding
    // one <Bills> per row.
    const QString name = XmlTag(element);
    QStringList tags;
    for (const ExportGrid::Column& c : grid.columns) {
        // Tags are made once, outside the row loop; two titles can give the same tag.
        tags << XmlTag(c.title);
    }
    QStringList items;
    items << QStringLiteral("<?xml version=\"1.0\"?>\r\n");
    items << QStringLiteral("<%1_Data>\r\n").arg(name);
    for (const QStringList& row : grid.rows) {
        ExportProgress::Count(progress);
        items << QStringLiteral("<%1>\r\n").arg(name);
        for (int i = 0; i < tags.size(); ++i) {
            items << QStringLiteral("<%1>").arg(tags.at(i));
            items << XmlText(i < row.size() ? row.at(i) : QString());
            items << QStringLiteral("</%1>\r\n").arg(tags.at(i));
        }
        items << QStringLiteral("</%1>\r\n").arg(name);
    }
    items << QStringLiteral("</%1_Data>\r\n").arg(name);
    return Lines(items);
}

QByteArray GridWriters::GridXls(const QString& title, const QString& footer, const ExportGrid& grid,
                                ExportProgress* progress) {
    QStringList items;
    // The title and the footer each take one line, around the rows.
    items << XlsField(title);
    for (const QStringList& row : grid.rows) {
        ExportProgress::Count(progress);
        QString line;
        for (int i = 0; i < grid.columns.size(); ++i) {
            line += XlsField(i < row.size() ? row.at(i) : QString());
            // Each cell, the last one too, is followed by a tab: cells "a" and "b" give "a\tb\t".
            line += u'\t';
        }
        items << line;
    }
    items << XlsField(footer);
    // The byte-order mark tells spreadsheet programs the text is UTF-8.
    return QByteArray("\xEF\xBB\xBF") + Lines(items);
}

QByteArray GridWriters::GridRtf(const ExportGrid& grid, const QString& title, const QString& footer,
                                double pixelsPerInch, ExportProgress* progress) {
    TCtrlToRTF rtf(pixelsPerInch);
    rtf.RegisterFont(grid.font);
    rtf.WriteHeader();
    rtf.WriteParagraph(title, grid.font, TCtrlToRTF::Alignment::Centre);
    // An empty paragraph between the title and the table.
    rtf.WriteParagraph(QString(), grid.font, TCtrlToRTF::Alignment::Centre);
    rtf.WriteTable(grid, progress);
    // Unlike the title, the footer paragraph is written only when it has text.
    if (!footer.isEmpty()) {
        rtf.WriteParagraph(footer, grid.font, TCtrlToRTF::Alignment::Centre);
    }
    rtf.Finish(QString());
    return rtf.Document();
}

void GridWriters::WriteGridHtml(const ExportGrid& grid, const QString& title, const QString& footer,
                                const QString& fileName, const QString& style, const QDateTime& now,
                                ExportProgress* progress) {
    // The bytes are built before anything is written, so Cancelled or a build failure leaves the
    // file untouched.
    SaveWhole(fileName, GridHtml(grid, title, footer, style, now, progress));
}

void GridWriters::WriteGridXml(const QString& element, const ExportGrid& grid,
                               const QString& fileName, ExportProgress* progress) {
    SaveWhole(fileName, GridXml(element, grid, progress));
}

void GridWriters::WriteGridXls(const QString& title, const QString& footer, const ExportGrid& grid,
                               const QString& fileName, ExportProgress* progress) {
    SaveWhole(fileName, GridXls(title, footer, grid, progress));
}

void GridWriters::WriteGridRtf(const ExportGrid& grid, const QString& title, const QString& footer,
                               const QString& fileName, double pixelsPerInch,
                               ExportProgress* progress) {
    SaveWhole(fileName, GridRtf(grid, title, footer, pixelsPerInch, progress));
}

}  // namespace corvena
