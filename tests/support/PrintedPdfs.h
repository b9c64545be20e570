#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

namespace corvena::test {

// The private print server of the test run (scripts/cups-test-server): its cups-pdf
// queues write each job into CORVENA_TEST_CUPS_DIR/pdf/QUEUE.
struct PrintedPdfs {
    // Why the run has no print server; empty when it has one.
    static QString Missing() {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER") ||
            qEnvironmentVariableIsEmpty("CORVENA_TEST_CUPS_DIR")) {
            return QStringLiteral("no private print server (scripts/cups-test-server)");
        }
        return {};
    }

    // The text of a PDF as pdftotext -layout reads it, with runs of blanks collapsed to
    // one and empty lines left out; a page break is a line "<page>".
    static QStringList Text(const QString& pdf) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        QStringList lines;
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (QString line : text.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('\f'))) {
                lines << QStringLiteral("<page>");
                line.remove(0, 1);
            }
            line = line.simplified();
            if (!line.isEmpty()) {
                lines << line;
            }
        }
        while (!lines.isEmpty() && lines.last() == QStringLiteral("<page>")) {
            lines.removeLast();
        }
        return lines;
    }

    // The texts of the queue's PDFs whose text holds `marker`, waiting up to `msecs` for
    // `count` of them.
    static QList<QStringList> On(const QString& queue, const QString& marker, int count = 1,
                                 int msecs = 30000) {
        const QDir dir(qEnvironmentVariable("CORVENA_TEST_CUPS_DIR") + QStringLiteral("/pdf/") +
                       queue);
        QElapsedTimer timer;
        timer.start();
        QList<QStringList> found;
        do {
            found.clear();
            for (const QString& file : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files,
                                                     QDir::Time | QDir::Reversed)) {
                const QStringList text = Text(dir.filePath(file));
                if (text.join(QLatin1Char('\n')).contains(marker)) {
                    found << text;
                }
            }
            if (found.size() >= count) {
                break;
            }
            QTest::qWait(250);
        } while (timer.elapsed() < msecs);
        return found;
    }
};

}  // namespace corvena::test

// Skips without a print server, or fails when the run requires one (scripts/test).
#define CORVENA_REQUIRE_CUPS()                                          \
    do {                                                                \
        const QString missing_ = corvena::test::PrintedPdfs::Missing(); \
        if (!missing_.isEmpty()) {                                      \
            if (qEnvironmentVariableIsSet("CORVENA_REQUIRE_CUPS"))      \
                QFAIL(qPrintable(missing_));                            \
            QSKIP(qPrintable(missing_));                                \
        }                                                               \
    } while (false)
