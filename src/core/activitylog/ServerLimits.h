#pragma once

#include <QtGlobal>

namespace corvena {

// What one log server grants a peer; tests lower them to meet them quickly.
struct ServerLimits {
    qsizetype maxLineBytes = 4096;
    int maxLines = 256;
    int idleMs = 10'000;
    int exchangeMs = 30'000;
    int maxConnections = 64;
    int maxPerAddress = 16;
    // Refusals are summed on stderr at most this often.
    int refusalReportMs = 10'000;
    // Entries reach the window in batches at most this far apart.
    int batchMs = 50;
};

}  // namespace corvena
