/*
 * Reads and writes language files as lists of lines. Bytes are taken as UTF-8 when valid and are
 * otherwise decoded through the character set's code page, then split on any line end. Writing
 * ends each line with CR LF, encodes the text in the code page and commits it through QSaveFile,
 * so the old file stays until the new one is complete.
 */
#include "core/language/LanguageFile.h"

#include <QFile>
#include <QSaveFile>

#include "core/common/UserError.h"
#include "core/language/CharsetTable.h"
#include "core/language/CodePage.h"

namespace corvena {

QStringList LanguageFile::Read(const QString& path, int charSet) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw UserError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    }
    return Lines(file.readAll(), charSet);
}

QStringList LanguageFile::Lines(const QByteArray& bytes, int charSet) {
    // Pure ASCII is valid UTF-8 and reads the same either way.
    const QString text = CodePage::IsValidUtf8(bytes)
                             ? QString::fromUtf8(bytes)
                             : CodePage::Decode(bytes, CharsetTable::CodePage(charSet));
    return SplitLines(text);
}

void LanguageFile::Write(const QString& path, const QStringList& lines, int charSet) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw UserError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    }
    QString text;
    for (const QString& line : lines) {
        text += line + QStringLiteral("\r\n");
    }
    file.write(CodePage::Encode(text, CharsetTable::CodePage(charSet)));
    if (!file.commit()) {
        throw UserError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
    }
}

QStringList LanguageFile::SplitLines(const QString& input) {
    QString text = input;
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    // CR LF is merged first; replacing lone CRs before it would turn each CR LF into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Only the one empty piece after the final line end is dropped: "a\r\nb\r\n" gives ["a","b"],
    // "a\n\n" gives ["a",""], and empty input gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QString LanguageFile::CompanionName(const QString& languageFile) {
    // The last three characters are cut whatever they are: "english.dat" keeps "english.", and a
    // name shorter than three becomes just "server".
    return languageFile.left(std::max<qsizetype>(0, languageFile.size() - 3)) +
           QStringLiteral("server");
}

}  // namespace corvena
