/*
 * Reads the positional init file into StartupSettings. The file's bytes are split into lines, and
 * each line's value is the text after its first '=', trimmed. The values are assigned to fields by
 * line number. The conversion helpers throw a local ReadError that carries the message. Apply
 * catches it, so the first missing or bad line ends reading, and its text becomes the returned
 * error. Fields assigned before that line keep their new values. Progress steps are written to the
 * debug log when one is given.
 */
#include "core/station/InitFile.h"

#include <QFile>
#include <QLocale>
#include <stdexcept>

#include "core/common/DebugLog.h"
#include "core/language/LanguageFile.h"
#include "core/station/ProgramFolders.h"

namespace corvena {

namespace {

// Keeps the QString text next to the std::string base, so Apply can return the message as built.
class ReadError : public std::runtime_error {
public:
    explicit ReadError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text_;
};

QString Line(const QStringList& lines, int index) {
    if (index >= lines.size()) {
        throw ReadError(QStringLiteral("List index out of bounds (%1)").arg(index));
    }
    return InitFile::Value(lines.at(index));
}

int ToInteger(const QString& value) {
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok) {
        throw ReadError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    }
    return number;
}

double ToFloat(const QString& value) {
    bool ok = false;
    // Parsed with the system locale, so "20,5" reads as 20.5 only where the comma is the decimal
    // separator.
    const double number = QLocale::system().toDouble(value, &ok);
    if (!ok) {
        throw ReadError(QStringLiteral("'%1' is not a valid floating point value").arg(value));
    }
    return number;
}

// Any other text, including an empty value, turns the option off. The match ignores letter case.
bool Enabled(const QString& value) {
    return value.toUpper() == QStringLiteral("ENABLED");
}

bool IsBlankOrControl(QChar c) {
    // Code points 0 to 32 cover the space and the ASCII control characters, including tab, CR and
    // LF.
    return c.unicode() <= 32;
}

}  // namespace

QString InitFile::Value(const QString& line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    QString value = equals < 0 ? line : line.mid(equals + 1);
    // The cut happens before trimming, so stripped blanks count toward the 250.
    value.truncate(250);
    qsizetype start = 0;
    qsizetype end = value.size();
    while (start < end && IsBlankOrControl(value.at(start))) {
        ++start;
    }
    while (end > start && IsBlankOrControl(value.at(end - 1))) {
        --end;
    }
    return value.mid(start, end - start);
}

QStringList InitFile::SplitLines(const QByteArray& content, int charSet) {
    // Written by hand on the station: read as the language files are (UTF-8 when it is
    // valid UTF-8, else the code page of the user's character set).
    return LanguageFile::Lines(content, charSet);
}

QString InitFile::Apply(const QStringList& lines, StartupSettings& s, const DebugLog* log) {
    auto step = [log](int n) {
        if (log != nullptr) {
            log->Write(QStringLiteral("create step%1").arg(n));
        }
    };
    try {
        // An empty station name keeps the default, which is the computer's name.
        if (const QString v = Line(lines, 0); !v.isEmpty()) {
            s.stationName = v;
        }
        s.numberFormat = Line(lines, 1).toUpper();
        s.networkMode = Enabled(Line(lines, 2));
        // An empty value is still assigned in the else branch, replacing the default folder with
        // empty text. Only a non-empty value gets a separator appended.
        if (const QString v = Line(lines, 3); !v.isEmpty()) {
            s.databaseFolder = WithTrailingSeparator(v);
        } else {
            s.databaseFolder = v;
        }
        step(6);
        s.logServerHost = Line(lines, 4);
        s.logServerPort = ToInteger(Line(lines, 5));
        s.printMode = Line(lines, 6).toUpper();
        s.activityLog = Enabled(Line(lines, 7));
        s.stockCheck = Enabled(Line(lines, 8));
        s.printerRouting = Enabled(Line(lines, 9));
        s.editionMarker = Line(lines, 10);
        step(7);
        s.vatPlaceholders = Line(lines, 11);
        // An empty VAT line keeps the default of 0. A non-empty one must parse, or reading stops
        // here.
        if (const QString v = Line(lines, 12); !v.isEmpty()) {
            s.vatPercent = ToFloat(v);
        }
        s.line13 = Line(lines, 13);
        s.menuButtonWidth = ToInteger(Line(lines, 14));
        s.menuButtonHeight = ToInteger(Line(lines, 15));
        s.pictureAlign = Line(lines, 16).toLower();
        s.printFontName = Line(lines, 17);
        s.printFontSize = ToInteger(Line(lines, 18));
    } catch (const ReadError& error) {
        step(8);
        return error.text_;
    }
    return {};
}

QString InitFile::Load(const QString& path, StartupSettings& settings, const DebugLog* log,
                       int charSet) {
    QFile file(path);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return file.errorString();
    }
    return Apply(SplitLines(file.readAll(), charSet), settings, log);
}

}  // namespace corvena
