#include <QtTest>

#include "core/db/SqlValue.h"

using namespace corvena;

// ctest runs this with TZ=Europe/Belgrade: a stamp with a zone or an offset must be
// converted, a zone-less one is the local time already.
class TestSqlValue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void timeOfDay_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QTime>("expected");
        const auto text = [](const char* value) { return QVariant(QString::fromLatin1(value)); };
        QTest::newRow("SQLite text") << text("2026-12-14T19:22:33.123") << QTime(19, 22, 33, 123);
        QTest::newRow("PostgreSQL text")
            << text("2026-12-14 19:22:33.12") << QTime(19, 22, 33, 120);
        QTest::newRow("fraction past milliseconds")
            << text("2026-12-14 19:22:33.123456") << QTime(19, 22, 33, 123);
        QTest::newRow("whole seconds") << text("2026-12-14 07:05:09") << QTime(7, 5, 9);
        QTest::newRow("minutes only") << text("2026-12-14T07:05") << QTime(7, 5);
        QTest::newRow("spaces around") << text(" 2026-12-14 07:05:09 ") << QTime(7, 5, 9);
        QTest::newRow("date only") << text("2026-12-14") << QTime(0, 0);
        QTest::newRow("UTC in summer") << text("2026-07-01T12:00:00Z") << QTime(14, 0);
        QTest::newRow("UTC in winter") << text("2026-12-01T12:00:00.5Z") << QTime(13, 0, 0, 500);
        QTest::newRow("offset") << text("2026-07-01T12:00:00+05:00") << QTime(9, 0);
        QTest::newRow("no such day") << text("2026-02-30 10:00:00") << QTime();
        // Not taken as a time; the date alone is read, as before.
        QTest::newRow("no such hour") << text("2026-02-10 25:00:00") << QTime(0, 0);
        QTest::newRow("not a stamp") << text("soon") << QTime();
        QTest::newRow("NULL") << QVariant(QMetaType(QMetaType::QString)) << QTime();
        QTest::newRow("date-time value")
            << QVariant(QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC)) << QTime(14, 0);
    }
    void timeOfDay() {
        QFETCH(QVariant, stored);
        QFETCH(QTime, expected);
        QCOMPARE(SqlValue::ToTimeOfDay(stored), expected);
        // The same as the full conversion gives.
        QCOMPARE(SqlValue::ToTimeOfDay(stored), SqlValue::ToDateTime(stored).time());
    }
};

QTEST_GUILESS_MAIN(TestSqlValue)
#include "tst_SqlValue.moc"
