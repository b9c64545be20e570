#include "core/db/SqliteExtensions.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <chrono>
#include <thread>

namespace corvena {

namespace {

// SQLite's own busy handler backs off to 100 ms naps: a waiting station then loses the
// lock, which others hold for only milliseconds, again and again, and a save waited up
// to 18 s under four stations. Short uneven naps until the time-out keep the wait close
// to the time the lock is really held.
int ShortBusyWait(void* timeoutMs, int attempt) {
    thread_local QElapsedTimer waited;
    if (attempt == 0) {
        waited.start();
    }
    if (waited.elapsed() >= *static_cast<const int*>(timeoutMs)) {
        return 0;
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(200 + QRandomGenerator::global()->bounded(600)));
    return 1;
}

template <bool kUpper>
void ChangeCase(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const unsigned char* text = argc == 1 ? sqlite3_value_text(argv[0]) : nullptr;
    if (text == nullptr) {
        sqlite3_result_null(context);
        return;
    }
    const QString value =
        QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_value_bytes(argv[0]));
    const QByteArray changed = (kUpper ? value.toUpper() : value.toLower()).toUtf8();
    sqlite3_result_text(context, changed.constData(), static_cast<int>(changed.size()),
                        SQLITE_TRANSIENT);
}

}  // namespace

sqlite3* SqliteExtensions::Handle(const QSqlDatabase& db) {
    const QVariant handle = db.driver() != nullptr ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return nullptr;
    }
    return *static_cast<sqlite3* const*>(handle.constData());
}

void SqliteExtensions::Install(const QSqlDatabase& db, const int* busyTimeoutMs) {
    sqlite3* connection = Handle(db);
    if (connection == nullptr) {
        return;
    }
    sqlite3_busy_handler(connection, &ShortBusyWait, const_cast<int*>(busyTimeoutMs));
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(connection, "upper", 1, kFlags, nullptr, &ChangeCase<true>, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(connection, "lower", 1, kFlags, nullptr, &ChangeCase<false>, nullptr,
                               nullptr, nullptr);
}

}  // namespace corvena
