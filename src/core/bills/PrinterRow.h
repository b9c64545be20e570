#pragma once

#include <QString>

namespace corvena {

// How a queue is fed: page printers get text drawn in the print font, receipt printers
// one raw ESC/POS job.
enum class PrinterKind { Page = 0, EscPos58 = 1, EscPos80 = 2 };

// One installed printer of the printer list: the queue it prints on (as the print system
// names it, so that a job goes to that queue and no other), the description menu items
// name it by, and how it is fed.
struct PrinterRow {
    QString queue;
    QString description;
    PrinterKind kind = PrinterKind::Page;
    QString codePage = QStringLiteral("PC437");

    // The key the printers table keeps: the queue name trimmed and upper-cased.
    QString Key() const { return queue.trimmed().toUpper(); }
    friend bool operator==(const PrinterRow&, const PrinterRow&) = default;
};

}  // namespace corvena
