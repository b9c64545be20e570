#include "core/backup/PostgresDump.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include "core/common/UserError.h"
#include "core/db/ConnectionConfig.h"
#include "core/db/SchemaInstaller.h"

namespace corvena {

namespace {

struct ToolResult {
    QByteArray out;
    QString error;
};

ToolResult Run(const QString& tool, const QStringList& arguments, const ConnectionConfig* config,
               int lockTimeoutMs = 0) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (config != nullptr && !config->Password().isEmpty()) {
        environment.insert(QStringLiteral("PGPASSWORD"), config->Password());
    }
    if (lockTimeoutMs > 0) {
        environment.insert(QStringLiteral("PGOPTIONS"),
                           QStringLiteral("-c lock_timeout=%1").arg(lockTimeoutMs));
    }
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    if (!process.waitForStarted()) {
        throw UserError(QStringLiteral("Cannot start %1: %2").arg(tool, process.errorString()));
    }
    process.closeWriteChannel();
    process.waitForFinished(-1);
    ToolResult result;
    result.out = process.readAllStandardOutput();
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        result.error = errors.isEmpty() ? QStringLiteral("%1 failed.").arg(tool) : errors;
        if (config != nullptr) {
            result.error = config->HidePassword(result.error);
        }
    }
    return result;
}

QString Target(const ConnectionConfig& config) {
    return QStringLiteral("--dbname=") + ConnectionConfig::WithoutPassword(config.postgresOptions);
}

}  // namespace

void PostgresDump::Dump(const ConnectionConfig& config, const QString& target) {
    const ToolResult result =
        Run(QStringLiteral("pg_dump"),
            {QStringLiteral("--format=custom"), QStringLiteral("--compress=0"),
             QStringLiteral("--no-owner"), QStringLiteral("--no-acl"),
             QStringLiteral("--file=") + target, Target(config)},
            &config);
    if (!result.error.isEmpty()) {
        throw UserError(QStringLiteral("Cannot copy the database: %1").arg(result.error));
    }
}

int PostgresDump::Check(const QString& file) {
    const auto refused = [](const QString& reason) {
        return UserError(QStringLiteral("The database in the archive is refused: %1").arg(reason));
    };
    const ToolResult list =
        Run(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}, nullptr);
    if (!list.error.isEmpty()) {
        throw refused(list.error);
    }
    const QString listing = QString::fromUtf8(list.out);
    for (const char* table : {"employees", "bill", "bill_data", "tabele", "schema_version"}) {
        const QRegularExpression entry(QStringLiteral(" TABLE \\S+ %1 ").arg(table));
        if (!entry.match(listing).hasMatch()) {
            throw refused(QStringLiteral("it is not a database of this program."));
        }
    }
    const ToolResult data =
        Run(QStringLiteral("pg_restore"),
            {QStringLiteral("--data-only"), QStringLiteral("--table=schema_version"),
             QStringLiteral("--file=-"), file},
            nullptr);
    if (!data.error.isEmpty()) {
        throw refused(data.error);
    }
    // COPY ... FROM stdin; then one line per row, ended by "\.".
    int version = 0;
    bool inCopy = false;
    for (const QByteArray& line : data.out.split('\n')) {
        if (line.startsWith("COPY ")) {
            inCopy = true;
        } else if (inCopy && line == "\\.") {
            inCopy = false;
        } else if (inCopy) {
            version = std::max(version, line.trimmed().toInt());
        }
    }
    if (version > SchemaInstaller::CurrentVersion()) {
        throw refused(QStringLiteral("it was written by a newer version of the program."));
    }
    return version;
}

void PostgresDump::Restore(const ConnectionConfig& config, const QString& file, int lockTimeoutMs) {
    const ToolResult result =
        Run(QStringLiteral("pg_restore"),
            {QStringLiteral("--clean"), QStringLiteral("--if-exists"),
             QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"),
             QStringLiteral("--no-owner"), QStringLiteral("--no-acl"), Target(config), file},
            &config, lockTimeoutMs);
    if (result.error.isEmpty()) {
        return;
    }
    if (result.error.contains(QStringLiteral("lock timeout"))) {
        throw UserError(
            QStringLiteral("The database was not restored: other stations are busy with it. "
                           "Try again when they are idle."));
    }
    throw UserError(QStringLiteral("The database was not restored: %1").arg(result.error));
}

}  // namespace corvena
