#include "BenchDatabase.h"

#include <cstdio>
#include <cstdlib>

#include "core/common/UserError.h"
#include "core/db/Tbaze.h"

namespace corvena {

QString BenchDatabase::Value(const QStringList& arguments, const QString& option,
                             const QString& fallback) {
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
}

bool BenchDatabase::Parse(const QStringList& arguments, QString* error) {
    const QString file = Value(arguments, QStringLiteral("--sqlite"));
    const QString conninfo = Value(arguments, QStringLiteral("--postgres"));
    if (file.isEmpty() == conninfo.isEmpty()) {
        *error = QStringLiteral("name one database: --sqlite FILE or --postgres \"CONNINFO\"");
        return false;
    }
    // A local file: the station's own journal (WAL) and SQLite's default durability.
    config_ = file.isEmpty()
                  ? ConnectionConfig::Postgres(conninfo)
                  : ConnectionConfig::Sqlite(file, arguments.contains(QStringLiteral("--shared")));
    return true;
}

QString BenchDatabase::EngineName() const {
    return config_.engine == DatabaseEngine::Sqlite ? QStringLiteral("sqlite")
                                                    : QStringLiteral("postgres");
}

std::unique_ptr<Tbaze> BenchDatabase::Open(const LanguageLines& lines) const {
    auto baze = std::make_unique<Tbaze>(config_, lines);
    try {
        baze->Connect();
    } catch (const UserError& error) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(error.Text()));
        std::exit(2);
    }
    return baze;
}

}  // namespace corvena
