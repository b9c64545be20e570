/*
 * Tests DailyLogFiles, which appends LogEntry lines to dated files in a folder and reads the time
 * from a clock passed to it, so that midnight and file ages are exact. The checks cover picking
 * the file by the entry's own stamp, moving on to numbered files once a size is reached, resuming
 * after a restart, and removing dated files older than the kept number of days.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/activitylog/DailyLogFiles.h"

using namespace corvena;

namespace {

// Reads the whole file and splits it on LF, then drops the empty piece after the final newline. A
// file that cannot be opened gives an empty list.
QStringList Lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.removeLast();
    return lines;
}

// The names are sorted, so the expected lists are written in name order.
QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

}  // namespace

class TestDailyLogFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newFileAtMidnight() {
        QTemporaryDir dir;
        QDateTime now(QDate(2026, 12, 14), QTime(23, 59, 58));
        // The clock captures now by reference, so assigning to now below moves time forward.
        DailyLogFiles files(dir.path(), 90, [&now] { return now; });
        files.Append({{now, QStringLiteral("Bar1 connected")}});
        now = QDateTime(QDate(2026, 12, 15), QTime(0, 0, 1));
        // "late" is stamped before midnight and lands in the file for the 14th, even though the
        // clock already reads the 15th.
        files.Append({{QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59)), QStringLiteral("late")},
                      {now, QStringLiteral("Bar1 disconnected")}});
        QCOMPARE(Files(dir.path()),
                 (QStringList{"activity-2026-12-14.log", "activity-2026-12-15.log"}));
        const QStringList first = Lines(dir.filePath(QStringLiteral("activity-2026-12-14.log")));
        QCOMPARE(first.size(), 2);
        QVERIFY(first[0].endsWith(QStringLiteral(": Bar1 connected")));
        QCOMPARE(first[0], (LogEntry{QDateTime(QDate(2026, 12, 14), QTime(23, 59, 58)),
                                     QStringLiteral("Bar1 connected")}
                                .Line()));
        QVERIFY(first[1].endsWith(QStringLiteral(": late")));
        QCOMPARE(Lines(dir.filePath(QStringLiteral("activity-2026-12-15.log"))).size(), 1);
    }

    // The size limit is three lines. The +1 in lineBytes counts each line's newline. Seven entries
    // fill the plain file and .1 with three lines each and leave one line in .2.
    void newFilePastTheSize() {
        QTemporaryDir dir;
        const QDateTime now(QDate(2026, 12, 14), QTime(10, 0));
        const LogEntry entry{now, QString(60, QLatin1Char('x'))};
        const qint64 lineBytes = entry.Line().toUtf8().size() + 1;
        {
            DailyLogFiles files(
                dir.path(), 90, [now] { return now; }, 3 * lineBytes);
            for (int i = 0; i < 7; ++i) {
                files.Append({entry});
            }
        }
        QCOMPARE(Files(dir.path()),
                 (QStringList{"activity-2026-12-14.1.log", "activity-2026-12-14.2.log",
                              "activity-2026-12-14.log"}));
        QCOMPARE(Lines(dir.filePath(QStringLiteral("activity-2026-12-14.log"))).size(), 3);
        QCOMPARE(Lines(dir.filePath(QStringLiteral("activity-2026-12-14.1.log"))).size(), 3);
        // A restart the same day goes on in the last file that still has room.
        DailyLogFiles again(
            dir.path(), 90, [now] { return now; }, 3 * lineBytes);
        // .2 holds one line, so two entries fill it and the third opens .3.
        again.Append({entry, entry, entry});
        QCOMPARE(Lines(dir.filePath(QStringLiteral("activity-2026-12-14.2.log"))).size(), 3);
        QCOMPARE(Lines(dir.filePath(QStringLiteral("activity-2026-12-14.3.log"))).size(), 1);
    }

    // On 2026-12-14 with 90 days kept, the file for 09-15 stays and the one for 09-14 goes;
    // numbered files share the fate of their date. With 0 days, every dated file goes. other.log
    // does not follow the naming pattern and is never touched.
    void oldFilesGo_data() {
        QTest::addColumn<int>("keepDays");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("90 days") << 90
                                 << QStringList{"activity-2026-09-15.log",
                                                "activity-2026-12-01.1.log",
                                                "activity-2026-12-01.log", "other.log"};
        QTest::newRow("none but today") << 0 << QStringList{"other.log"};
    }
    void oldFilesGo() {
        QFETCH(int, keepDays);
        QFETCH(QStringList, kept);
        QTemporaryDir dir;
        for (const char* name :
             {"activity-2026-09-14.log", "activity-2026-09-15.log", "activity-2026-12-01.log",
              "activity-2026-12-01.1.log", "other.log"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QDateTime now(QDate(2026, 12, 14), QTime(8, 0));
        DailyLogFiles files(dir.path(), keepDays, [now] { return now; });
        files.RemoveOld();
        QCOMPARE(Files(dir.path()), kept);
    }
};

QTEST_GUILESS_MAIN(TestDailyLogFiles)
#include "tst_DailyLogFiles.moc"
