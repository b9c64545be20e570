#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/bills/BillData.h"
#include "core/bills/PrinterList.h"

namespace corvena {

class BillTextBuilder;
class PrintPlatform;

// What a print run reports: failures for the error box (each names its printer) and
// notices for information boxes (a description no printer has).
struct PrintReport {
    QStringList failures;
    QStringList notices;
};

// Sends bill texts along the station's print path. The whole bill always goes to the
// default queue; routed bills go to queues found by description and named by queue.
// Every queue is checked right before its job; a failure is reported and the next
// printer is still served.
class BillPrinter {
public:
    struct Settings {
        QString printMode;
        QString fontName;
        int fontSize = 10;
        QString programFolder;  // holds the bill text file and the print program
    };
    static constexpr int kProgramWaitMsecs = 10000;
    static QString BillFileName() { return QStringLiteral("racun.vl"); }
    static QString ProgramName() { return QStringLiteral("print"); }

    BillPrinter(PrintPlatform& platform, const PrinterList& printers, Settings settings);

    // Called with every line, between "|", before it is printed in trace mode ("0").
    std::function<void(const QString&)> traceLine;

    // The bill along the print path; `routes` (menu id, printer description, ordered by
    // description) gives the routed bills of a direct print when routing is on.
    PrintReport Print(const QStringList& wholeBill, const BillTextBuilder& builder,
                      const BillData& bill, const QList<QPair<int, QString>>* routes);

    // The lines as one job on the queue, trailing blanks removed.
    void PrintLines(const QString& queue, const QStringList& lines, PrintReport& report);
    // The lines of the bill text file as one job on the default queue, as they stand.
    void PrintTextFile(PrintReport& report);
    // Writes the bill text file (UTF-8, each line ended by LF) through a temporary file
    // renamed over it, so a reader sees the old file or the new one whole.
    QString WriteBillFile(const QStringList& lines, PrintReport& report) const;

private:
    void Route(const BillTextBuilder& builder, const BillData& bill,
               const QList<QPair<int, QString>>& routes, PrintReport& report);
    void Job(const QString& queue, const QStringList& lines, PrintReport& report);

    PrintPlatform& platform_;
    const PrinterList& printers_;
    Settings settings_;
};

}  // namespace corvena
