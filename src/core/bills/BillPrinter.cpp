/*
 * Sends a bill's text lines to printers in one of three ways chosen by the print mode. Mode 1
 * writes a bill file and prints it back on the default queue. Mode 2 writes the file for an
 * outside print program and starts that program. Any other mode prints on the default queue and
 * then the routed parts. Problems are collected in the PrintReport, and Job chooses page printing
 * or a raw ESC/POS job for each queue.
 */
#include "core/bills/BillPrinter.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>

#include "core/bills/BillTextBuilder.h"
#include "core/bills/EscPos.h"
#include "core/bills/PrintPlatform.h"
#include "core/common/UserError.h"

namespace corvena {

namespace {

// Drops trailing white space only: "Tea   " becomes "Tea", a line of blanks becomes empty, and
// leading blanks stay.
QString WithoutTrailingBlanks(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace()) {
        --end;
    }
    return line.left(end);
}

}  // namespace

BillPrinter::BillPrinter(PrintPlatform& platform, const PrinterList& printers, Settings settings)
    : platform_(platform), printers_(printers), settings_(std::move(settings)) {}

PrintReport BillPrinter::Print(const QStringList& wholeBill, const BillTextBuilder& builder,
                               const BillData& bill, const QList<QPair<int, QString>>* routes) {
    PrintReport report;
    // The mode is trimmed and upper-cased, so " 1 " selects mode 1.
    const QString mode = settings_.printMode.trimmed().toUpper();
    if (mode == QLatin1String("1")) {
        if (!WriteBillFile(wholeBill, report).isEmpty()) {
            PrintTextFile(report);
        }
    } else if (mode == QLatin1String("2")) {
        // The wait comes before the bill file is written, so a program that is still busy keeps
        // reading the previous file.
        if (!platform_.WaitForProgram(kProgramWaitMsecs)) {
            report.failures << QStringLiteral(
                                   "The print program still prints the previous bill; "
                                   "this bill was not printed (%1).")
                                   .arg(ProgramName());
            return report;
        }
        if (WriteBillFile(wholeBill, report).isEmpty()) {
            return report;
        }
        const QString program = QDir(settings_.programFolder).filePath(ProgramName());
        // A failed start is reported, and the bill file already written stays.
        try {
            platform_.StartProgram(program, settings_.programFolder);
        } catch (const UserError& error) {
            report.failures << QStringLiteral("The print program %1 could not be started: %2")
                                   .arg(program, error.Text());
        }
    } else {
        PrintLines(platform_.DefaultQueue(), wholeBill, report);
        if (routes != nullptr) {
            Route(builder, bill, *routes, report);
        }
    }
    return report;
}

void BillPrinter::Route(const BillTextBuilder& builder, const BillData& bill,
                        const QList<QPair<int, QString>>& routes, PrintReport& report) {
    // Groups runs of adjacent routes that share a description. Example: (1, "bar"), (2, "BAR "),
    // (3, "kitchen") print items 1 and 2 on the bar printer and item 3 on the kitchen printer. A
    // description that comes back after another one starts a new group and a second print.
    qsizetype i = 0;
    while (i < routes.size()) {
        // Descriptions are matched trimmed and upper-cased: "bar" and "BAR" are one group.
        const QString description = routes.at(i).second.trimmed().toUpper();
        QSet<int> ids;
        while (i < routes.size() && routes.at(i).second.trimmed().toUpper() == description) {
            ids.insert(routes.at(i).first);
            ++i;
        }
        if (description.isEmpty()) {
            continue;  // only on the whole bill
        }
        const std::optional<PrinterRow> row = printers_.FindPrinter(description);
        // An unknown printer is a notice, not a failure, and the remaining groups are still
        // printed.
        if (!row) {
            report.notices
                << QStringLiteral("Can not find printer %1 in printer list!").arg(description);
            continue;
        }
        PrintLines(row->queue, builder.BuildRoutedBillText(bill, ids), report);
    }
}

void BillPrinter::PrintLines(const QString& queue, const QStringList& lines, PrintReport& report) {
    QStringList printed;
    for (const QString& line : lines) {
        const QString trimmed = WithoutTrailingBlanks(line);
        // Tracing happens only in print mode 0 with a callback set; the bars show where each
        // trimmed line ends.
        if (settings_.printMode.trimmed() == QLatin1String("0") && traceLine) {
            traceLine(QLatin1Char('|') + trimmed + QLatin1Char('|'));
        }
        printed << trimmed;
    }
    Job(queue, printed, report);
}

void BillPrinter::PrintTextFile(PrintReport& report) {
    QFile file(QDir(settings_.programFolder).filePath(BillFileName()));
    if (!file.open(QIODevice::ReadOnly)) {
        report.failures << QStringLiteral("The bill file %1 could not be read: %2")
                               .arg(file.fileName(), file.errorString());
        return;
    }
    // The text is read back from the file just written, so mode 1 prints what the file holds.
    Job(platform_.DefaultQueue(), BillTemplate::Lines(QString::fromUtf8(file.readAll())), report);
}

QString BillPrinter::WriteBillFile(const QStringList& lines, PrintReport& report) const {
    // QSaveFile replaces the bill file only on commit, so a failed write leaves the previous file
    // in place. Each line is written in UTF-8 and ends with a newline. An empty return tells Print
    // that the file was not written.
    QSaveFile file(QDir(settings_.programFolder).filePath(BillFileName()));
    QByteArray text;
    for (const QString& line : lines) {
        text += line.toUtf8();
        text += '\n';
    }
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        report.failures << QStringLiteral("The bill file %1 could not be written: %2")
                               .arg(file.fileName(), file.errorString());
        return {};
    }
    return file.fileName();
}

void BillPrinter::Job(const QString& queue, const QStringList& lines, PrintReport& report) {
    // An empty queue is reported as there being no default printer.
    if (queue.isEmpty()) {
        report.failures << QStringLiteral("The bill was not printed: there is no default printer.");
        return;
    }
    if (!platform_.QueueExists(queue)) {
        report.failures
            << QStringLiteral("Printer %1 is not installed; its bill was not printed.").arg(queue);
        return;
    }
    // RowOfQueue and the platform calls are inside the try, so a UserError from any of them
    // becomes a failure for this queue only.
    try {
        const PrinterRow row = printers_.RowOfQueue(queue);
        if (row.kind == PrinterKind::Page) {
            platform_.PrintLines(queue, lines, settings_.fontName, settings_.fontSize);
        } else {
            platform_.PrintRaw(queue, EscPos::Job(lines, row.codePage));
        }
    } catch (const UserError& error) {
        report.failures
            << QStringLiteral("Printer %1 did not print the bill: %2").arg(queue, error.Text());
    }
}

}  // namespace corvena
