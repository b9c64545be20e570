/*
 * Lists the print queues known to CUPS, loading the library at run time so that a missing library
 * yields an empty list. Queues come back in the order CUPS gives them, with the default queue
 * recorded by name.
 */
#include "gui/bills/CupsQueues.h"

#include <cups/cups.h>

#include <QLibrary>
#include <mutex>

namespace corvena {

namespace {

using GetDests = int (*)(http_t*, cups_dest_t**);
using FreeDests = void (*)(int, cups_dest_t*);

struct Library {
    GetDests getDests = nullptr;
    FreeDests freeDests = nullptr;
};

const Library& Cups() {
    static Library library;
    static std::once_flag opened;
    std::call_once(opened, [] {
        // Kept loaded for the life of the process, as a linked library would be.
        QLibrary cups(QStringLiteral("cups"), 2);
        if (!cups.load()) {
            return;
        }
        library.getDests = reinterpret_cast<GetDests>(cups.resolve("cupsGetDests2"));
        library.freeDests = reinterpret_cast<FreeDests>(cups.resolve("cupsFreeDests"));
        // If either function is missing, both are cleared, so Read treats the library as absent.
        if (library.getDests == nullptr || library.freeDests == nullptr) {
            library = {};
        }
    });
    return library;
}

}  // namespace

CupsQueues::Queues CupsQueues::Read() {
    const Library& cups = Cups();
    Queues queues;
    if (cups.getDests == nullptr) {
        return queues;
    }
    cups_dest_t* dests = nullptr;
    const int count = cups.getDests(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        // A queue instance is named as queue/instance.
        QString name = QString::fromLocal8Bit(dests[i].name);
        if (dests[i].instance != nullptr) {
            name += QLatin1Char('/') + QString::fromLocal8Bit(dests[i].instance);
        }
        if (dests[i].is_default != 0) {
            queues.defaultName = name;
        }
        queues.names.append(name);
    }
    // The list CUPS allocated is released once the names are copied.
    cups.freeDests(count, dests);
    return queues;
}

}  // namespace corvena
