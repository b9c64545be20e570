/*
 * Chooses the station's database and handles Postgres connection descriptions. ForStation prefers
 * a connect file in the program's database folder, which means Postgres. Otherwise it points at an
 * SQLite file in the local folder or in the shared folder used in network mode. A description is
 * either a postgres URI or libpq key=value pairs. The helpers parse both forms to strip, extract
 * or mask the password, so that descriptions and engine messages can be shown without it.
 */
#include "core/db/ConnectionConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <algorithm>

#include "core/station/ProgramFolders.h"
#include "core/station/StartupSettings.h"

namespace corvena {

ConnectionConfig ConnectionConfig::ForStation(const ProgramFolders& folders,
                                              const StartupSettings& settings) {
    // The connect file wins over network mode: its presence alone switches to Postgres.
    const QString connectFile = folders.database + QString::fromLatin1(kConnectFile);
    if (QFile::exists(connectFile)) {
        return Postgres(ReadConnectFile(connectFile));
    }
    const QString folder =
        settings.networkMode ? WithTrailingSeparator(settings.databaseFolder) : folders.database;
    QString file = folder + QString::fromLatin1(kDatabaseFile);
    // Backslashes become slashes so that the path has the same form as QDir::cleanPath in the
    // comparison below.
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // In network mode, the file is created only when the shared folder is the program's own
    // database folder; any other shared folder must already hold it.
    ConnectionConfig c = Sqlite(file, settings.networkMode);
    // The program's own database folder is the embedded default, also in network mode.
    c.createWhenMissing = !settings.networkMode ||
                          QFileInfo(file).absolutePath() == QDir::cleanPath(folders.database);
    return c;
}

ConnectionConfig ConnectionConfig::Sqlite(const QString& file, bool sharedFolder) {
    ConnectionConfig c;
    c.engine = DatabaseEngine::Sqlite;
    c.sqliteFile = file;
    c.sharedFolder = sharedFolder;
    return c;
}

ConnectionConfig ConnectionConfig::Postgres(const QString& options) {
    ConnectionConfig c;
    c.engine = DatabaseEngine::Postgres;
    c.postgresOptions = options;
    return c;
}

namespace {

// Both scheme spellings count as a URI; any other text is read as key=value pairs.
bool IsUri(const QString& options) {
    return options.startsWith(QStringLiteral("postgres://")) ||
           options.startsWith(QStringLiteral("postgresql://"));
}

const QRegularExpression& UriUserInfo() {
    // Group 1 holds the scheme and user, group 2 the password between ':' and '@'; a user part
    // without ':' does not match.
    static const QRegularExpression re(QStringLiteral("^(postgres(?:ql)?://[^:@/?]*):([^@/?]*)@"));
    return re;
}

const QRegularExpression& UriPassword() {
    // Group 1 is the '?' or '&' before the parameter and group 2 its value; one following '&' is
    // consumed, so that replacing with group 1 keeps the rest joined.
    static const QRegularExpression re(QStringLiteral("([?&])password=([^&]*)&?"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

struct Option {
    QString key;
    QString value;  // as written, quotes included
};

// The key = value pairs of a libpq description; a value may be quoted with single quotes
// and hold \' and \\.
QList<Option> Options(const QString& text) {
    QList<Option> options;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipBlanks = [&] {
        while (i < n && text.at(i).isSpace()) {
            ++i;
        }
    };
    while (i < n) {
        skipBlanks();
        const qsizetype start = i;
        // A key ends at '=' or a blank; blanks around '=' are skipped, so "host = x" reads as host
        // and x.
        while (i < n && text.at(i) != QLatin1Char('=') && !text.at(i).isSpace()) {
            ++i;
        }
        const QString key = text.mid(start, i - start);
        skipBlanks();
        if (i < n && text.at(i) == QLatin1Char('=')) {
            ++i;
            skipBlanks();
        }
        const qsizetype valueStart = i;
        if (i < n && text.at(i) == QLatin1Char('\'')) {
            ++i;
            while (i < n && text.at(i) != QLatin1Char('\'')) {
                // A backslash skips the next character, so \' does not end the quoted value.
                i += text.at(i) == QLatin1Char('\\') ? 2 : 1;
            }
            // Steps past the closing quote, or stops at the end of the text when no quote closes
            // the value.
            i = std::min(i + 1, n);
        } else {
            while (i < n && !text.at(i).isSpace()) {
                ++i;
            }
        }
        // A pair with an empty key, as from a stray '=', is dropped.
        if (!key.isEmpty()) {
            options.append({key, text.mid(valueStart, i - valueStart)});
        }
    }
    return options;
}

bool IsPassword(const QString& key) {
    return key.compare(QStringLiteral("password"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString ConnectionConfig::Description() const {
    return engine == DatabaseEngine::Sqlite ? sqliteFile : WithoutPassword(postgresOptions);
}

QString ConnectionConfig::WithoutPassword(const QString& options) {
    const QString trimmed = options.trimmed();
    if (IsUri(trimmed)) {
        QString uri = trimmed;
        // user:secret@host becomes user@host.
        uri.replace(UriUserInfo(), QStringLiteral("\\1@"));
        uri.replace(UriPassword(), QStringLiteral("\\1"));
        // A password that was the last parameter leaves a bare '?' or '&': "db?password=x" becomes
        // "db?", which is then chopped to "db".
        if (uri.endsWith(QLatin1Char('?')) || uri.endsWith(QLatin1Char('&'))) {
            uri.chop(1);
        }
        return uri;
    }
    QStringList kept;
    for (const Option& option : Options(trimmed)) {
        if (!IsPassword(option.key)) {
            // Values are kept as written, quotes included, so the remaining pairs read back
            // unchanged; the blanks between pairs become single spaces.
            kept << option.key + QLatin1Char('=') + option.value;
        }
    }
    return kept.join(QLatin1Char(' '));
}

QString ConnectionConfig::Password() const {
    const QString trimmed = postgresOptions.trimmed();
    if (IsUri(trimmed)) {
        const QString query = UriPassword().match(trimmed).captured(2);
        // A password in the query takes precedence over one in the user part, and either has its
        // percent-encoding undone.
        const QString password = query.isEmpty() ? UriUserInfo().match(trimmed).captured(2) : query;
        return QUrl::fromPercentEncoding(password.toUtf8());
    }
    for (const Option& option : Options(trimmed)) {
        if (IsPassword(option.key)) {
            if (!option.value.startsWith(QLatin1Char('\''))) {
                return option.value;
            }
            QString plain = option.value.mid(1);
            plain.chop(plain.endsWith(QLatin1Char('\'')) ? 1 : 0);
            plain.replace(QStringLiteral("\\'"), QStringLiteral("'"));
            plain.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            return plain;
        }
    }
    return {};
}

QString ConnectionConfig::HidePassword(const QString& text) const {
    if (engine != DatabaseEngine::Postgres) {
        return text;
    }
    // The engine's message may quote the description it was given.
    QStringList secrets;
    const QString trimmed = postgresOptions.trimmed();
    if (IsUri(trimmed)) {
        // For a URI, the password in the user part and every password in the query are masked, in
        // their percent-encoded form as written.
        secrets << UriUserInfo().match(trimmed).captured(2);
        for (auto it = UriPassword().globalMatch(trimmed); it.hasNext();) {
            secrets << it.next().captured(2);
        }
    } else {
        for (const Option& option : Options(trimmed)) {
            if (IsPassword(option.key)) {
                // Both the quoted form and the unescaped form are collected, since a message may
                // show either of them.
                secrets << option.value;
                if (option.value.startsWith(QLatin1Char('\''))) {
                    QString plain = option.value.mid(1);
                    plain.chop(plain.endsWith(QLatin1Char('\'')) ? 1 : 0);
                    plain.replace(QStringLiteral("\\'"), QStringLiteral("'"));
                    plain.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
                    secrets << plain;
                }
            }
        }
    }
    // Longest first, so that a quoted form is hidden whole.
    std::sort(secrets.begin(), secrets.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QString hidden = text;
    for (const QString& secret : std::as_const(secrets)) {
        // An empty capture names no secret and is skipped.
        if (!secret.isEmpty()) {
            hidden.replace(secret, QStringLiteral("*****"));
        }
    }
    return hidden;
}

QString ConnectionConfig::ReadConnectFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // A file that cannot be opened gives an empty description.
        return {};
    }
    QStringList parts;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // Blank lines and lines starting with '#' are skipped, and the remaining lines are joined
        // with spaces into one description, so pairs may sit on separate lines.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) {
            parts << line;
        }
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace corvena
