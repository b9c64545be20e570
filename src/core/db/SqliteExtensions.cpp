#include "core/db/SqliteExtensions.h"

#include <QElapsedTimer>
#include <QLibrary>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <chrono>
#include <thread>

namespace corvena {

namespace {

// The few entry points of the SQLite C interface that are used here.
struct SqliteApi {
    using BusyHandler = int (*)(void*, int (*)(void*, int), void*);
    using Function = void (*)(void*, int, void**);
    using CreateFunction = int (*)(void*, const char*, int, int, void*, Function, Function,
                                   void (*)(void*), void (*)(void*));
    using ValueText = const unsigned char* (*)(void*);
    using ValueBytes = int (*)(void*);
    using ResultText = void (*)(void*, const char*, int, void (*)(void*));
    using ResultNull = void (*)(void*);

    BusyHandler busyHandler = nullptr;
    CreateFunction createFunction = nullptr;
    ValueText valueText = nullptr;
    ValueBytes valueBytes = nullptr;
    ResultText resultText = nullptr;
    ResultNull resultNull = nullptr;

    bool Complete() const {
        return busyHandler != nullptr && createFunction != nullptr && valueText != nullptr &&
               valueBytes != nullptr && resultText != nullptr && resultNull != nullptr;
    }

    static const SqliteApi& Get() {
        static const SqliteApi api = [] {
            SqliteApi a;
            const auto resolve = [](const char* name) {
                return QLibrary::resolve(QStringLiteral("sqlite3"), 0, name);
            };
            a.busyHandler = reinterpret_cast<BusyHandler>(resolve("sqlite3_busy_handler"));
            a.createFunction =
                reinterpret_cast<CreateFunction>(resolve("sqlite3_create_function_v2"));
            a.valueText = reinterpret_cast<ValueText>(resolve("sqlite3_value_text"));
            a.valueBytes = reinterpret_cast<ValueBytes>(resolve("sqlite3_value_bytes"));
            a.resultText = reinterpret_cast<ResultText>(resolve("sqlite3_result_text"));
            a.resultNull = reinterpret_cast<ResultNull>(resolve("sqlite3_result_null"));
            return a;
        }();
        return api;
    }
};

constexpr int kUtf8 = 1;                                                  // SQLITE_UTF8
constexpr int kDeterministic = 0x800;                                     // SQLITE_DETERMINISTIC
void (*const kTransient)(void*) = reinterpret_cast<void (*)(void*)>(-1);  // SQLITE_TRANSIENT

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
void ChangeCase(void* context, int argc, void** argv) {
    const SqliteApi& api = SqliteApi::Get();
    const unsigned char* text = argc == 1 ? api.valueText(argv[0]) : nullptr;
    if (text == nullptr) {
        api.resultNull(context);
        return;
    }
    const QString value =
        QString::fromUtf8(reinterpret_cast<const char*>(text), api.valueBytes(argv[0]));
    const QByteArray changed = (kUpper ? value.toUpper() : value.toLower()).toUtf8();
    api.resultText(context, changed.constData(), static_cast<int>(changed.size()), kTransient);
}

}  // namespace

void SqliteExtensions::Install(const QSqlDatabase& db, const int* busyTimeoutMs) {
    const SqliteApi& api = SqliteApi::Get();
    const QVariant handle = db.driver()->handle();
    if (!api.Complete() || !handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        return;
    }
    void* connection = *static_cast<void* const*>(handle.constData());
    if (connection == nullptr) {
        return;
    }
    api.busyHandler(connection, &ShortBusyWait, const_cast<int*>(busyTimeoutMs));
    api.createFunction(connection, "upper", 1, kUtf8 | kDeterministic, nullptr, &ChangeCase<true>,
                       nullptr, nullptr, nullptr);
    api.createFunction(connection, "lower", 1, kUtf8 | kDeterministic, nullptr, &ChangeCase<false>,
                       nullptr, nullptr, nullptr);
}

}  // namespace corvena
