/*
 * Gives each test a database of its own on the run's engine. With SQLite, the database is a file
 * in a temporary folder that belongs to the object. With PostgreSQL, the constructor creates a
 * database with a random name through a short-lived admin connection on the server given by
 * CORVENA_TEST_POSTGRES, and the destructor drops it again. OpenStation connects a Tbaze to the
 * resulting configuration.
 */
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

#include "core/common/UserError.h"
#include "core/db/Tbaze.h"

namespace corvena::test {

namespace {

QString ServerOptions() {
    return qEnvironmentVariable("CORVENA_TEST_POSTGRES");
}

// Runs one statement on the server's maintenance database.
bool Admin(const QString& sql, QString* error = nullptr) {
    // Each call uses its own connection name, so it never collides with a connection already
    // registered with Qt.
    const QString name = QStringLiteral("corvena-test-admin-") + QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setConnectOptions(ServerOptions());
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok && error != nullptr) {
                *error = q.lastError().text();
            }
        } else if (error != nullptr) {
            *error = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

}  // namespace

DatabaseEngine TestDatabase::Engine() {
    return qEnvironmentVariable("CORVENA_TEST_ENGINE") == QStringLiteral("postgres")
               ? DatabaseEngine::Postgres
               : DatabaseEngine::Sqlite;
}

QString TestDatabase::EngineName() {
    return Engine() == DatabaseEngine::Postgres ? QStringLiteral("postgres")
                                                : QStringLiteral("sqlite");
}

bool TestDatabase::Available(QString* reason) {
    if (Engine() == DatabaseEngine::Sqlite) {
        return true;
    }
    if (ServerOptions().isEmpty()) {
        if (reason != nullptr) {
            *reason = QStringLiteral("no PostgreSQL server: CORVENA_TEST_POSTGRES is not set");
        }
        return false;
    }
    return true;
}

TestDatabase::TestDatabase() {
    if (Engine() == DatabaseEngine::Sqlite) {
        config_ = ConnectionConfig::Sqlite(dir_.filePath(QStringLiteral("cafedb.sqlite")), true);
        // Several stations may share the file, so a locked database makes them wait up to a minute
        // instead of failing.
        config_.busyTimeoutMs = 60000;
        return;
    }
    // Id128 gives 32 hex digits with no braces or dashes, and the first 16 are kept, for example
    // "corvena_test_" plus 16 hex digits. This is a valid unquoted identifier.
    postgresName_ =
        QStringLiteral("corvena_test_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    QString error;
    // qFatal ends the whole test run.
    if (!Admin(QStringLiteral("CREATE DATABASE %1").arg(postgresName_), &error)) {
        qFatal("cannot create the test database: %s", qPrintable(error));
    }
    config_ = ConnectionConfig::Postgres(ServerOptions() +
                                         QStringLiteral(" dbname=%1").arg(postgresName_));
}

TestDatabase::~TestDatabase() {
    // The name is set only for PostgreSQL. FORCE closes connections that stations still hold, and
    // a failed drop is ignored.
    if (!postgresName_.isEmpty()) {
        Admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(postgresName_));
    }
}

std::unique_ptr<Tbaze> TestDatabase::OpenStation(const LanguageLines& lines) const {
    auto baze = std::make_unique<Tbaze>(config_, lines);
    try {
        baze->Connect();
    } catch (const UserError& error) {
        qFatal("cannot open the test database: %s", qPrintable(error.Text()));
    }
    return baze;
}

}  // namespace corvena::test
