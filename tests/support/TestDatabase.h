#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "core/db/ConnectionConfig.h"
#include "support/NumberedLines.h"

namespace corvena {
class Tbaze;
}

namespace corvena::test {

// A new, empty database on the engine the test run names (CORVENA_TEST_ENGINE: sqlite
// or postgres), removed again at the end. Several stations may open it at once.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    // False (with the reason) when the engine is not available in this run.
    static bool Available(QString* reason = nullptr);
    static DatabaseEngine Engine();
    static QString EngineName();

    const ConnectionConfig& Config() const { return config_; }
    // A station's data module on this database, connected (the schema is created on the
    // first connect).
    std::unique_ptr<Tbaze> OpenStation(const LanguageLines& lines) const;
    std::unique_ptr<Tbaze> OpenStation() const { return OpenStation(lines_); }

private:
    QTemporaryDir dir_;
    ConnectionConfig config_;
    QString postgresName_;
    NumberedLines lines_;
};

}  // namespace corvena::test

// Skips the test case (or fails it, when CORVENA_REQUIRE_POSTGRES is set) when the
// run's database engine is not available.
#define CORVENA_REQUIRE_DATABASE()                                     \
    do {                                                               \
        QString reason_;                                               \
        if (!corvena::test::TestDatabase::Available(&reason_)) {       \
            if (qEnvironmentVariableIsSet("CORVENA_REQUIRE_POSTGRES")) \
                QFAIL(qPrintable(reason_));                            \
            QSKIP(qPrintable(reason_));                                \
        }                                                              \
    } while (false)
