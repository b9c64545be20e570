#include <QtTest>

#include "app/CharsetTable.h"
#include "app/DayBounds.h"
#include "app/RowStamp.h"
#include "app/TextFormat.h"

using namespace corvena;

class TestHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dayBounds() {
        const QDateTime moment(QDate(2026, 3, 29), QTime(1, 30, 12, 987));
        QCOMPARE(DayStart(moment), QDateTime(QDate(2026, 3, 29), QTime(0, 0, 0, 0)));
        QCOMPARE(DayEnd(moment), QDateTime(QDate(2026, 3, 29), QTime(23, 59, 59, 0)));
        QCOMPARE(AtNine(moment), QDateTime(QDate(2026, 3, 29), QTime(9, 0, 0, 0)));
        const QDateTime lastMs(QDate(2026, 12, 31), QTime(23, 59, 59, 999));
        QCOMPARE(DayEnd(lastMs).time().msec(), 0);
        QCOMPARE(DayStart(lastMs).date(), QDate(2026, 12, 31));
    }

    void padText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("result");
        QTest::newRow("padded") << "Pils" << 6 << "Pils  ";
        QTest::newRow("cut") << "Mineral water" << 7 << "Mineral";
        QTest::newRow("exact") << "Caffe" << 5 << "Caffe";
        QTest::newRow("zero width") << "Caffe" << 0 << "";
    }
    void padText() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, result);
        QCOMPARE(PadText(text, width), result);
    }

    void formatAmount_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("result");
        QTest::newRow("padded") << 10 << 1234.5 << "  1,234.50";
        QTest::newRow("too narrow stays whole") << 3 << 1234.5 << "1,234.50";
        QTest::newRow("zero") << 6 << 0.0 << "  0.00";
        QTest::newRow("negative") << 0 << -1234567.891 << "-1,234,567.89";
        QTest::newRow("rounds") << 0 << 2.0061 << "2.01";
    }
    void formatAmount() {
        QFETCH(int, width);
        QFETCH(double, value);
        QFETCH(QString, result);
        QCOMPARE(FormatAmount(width, value), result);
    }

    void formatNumberPictures_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("result");
        QTest::newRow("money") << "#,##0.00" << 1234.5 << "1,234.50";
        QTest::newRow("no grouping") << "0.00" << 1234.5 << "1234.50";
        QTest::newRow("optional decimals") << "#,##0.##" << 3.0 << "3";
        QTest::newRow("optional decimals kept") << "#,##0.##" << 3.25 << "3.25";
        QTest::newRow("integer") << "#,##0" << 9876.6 << "9,877";
        QTest::newRow("general when empty") << "" << 0.1 << "0.1";
    }
    void formatNumberPictures() {
        QFETCH(QString, picture);
        QFETCH(double, value);
        QFETCH(QString, result);
        QCOMPARE(FormatNumber(picture, value), result);
    }

    void generalNumberRoundTrips_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 3.0 << "3";
        QTest::newRow("tenth") << 0.1 << "0.1";
        QTest::newRow("half") << 0.5 << "0.5";
        QTest::newRow("money") << 80.5 << "80.5";
        QTest::newRow("sum of tenths") << (0.1 + 0.2) << "0.3";
        QTest::newRow("large") << 1234567.25 << "1234567.25";
        QTest::newRow("negative") << -2.75 << "-2.75";
    }
    void generalNumberRoundTrips() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(GeneralNumber(value), text);
        bool ok = false;
        QCOMPARE(ParseNumber(text, &ok), value == 0.1 + 0.2 ? 0.3 : value);
        QVERIFY(ok);
    }

    void parseRejectsText() {
        bool ok = true;
        ParseNumber(QStringLiteral("abc"), &ok);
        QVERIFY(!ok);
    }

    void rowStampRange() {
        int low = 100000;
        int high = -1;
        for (int i = 0; i < 200000; ++i) {
            const int stamp = RandomRowStamp();
            low = std::min(low, stamp);
            high = std::max(high, stamp);
        }
        QCOMPARE(low, 100);
        QCOMPARE(high, 32749);
    }

    void charsetTable_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("code");
        QTest::newRow("first entry stores 238") << 0 << 238;
        QTest::newRow("no selection") << -1 << 238;
        QTest::newRow("western") << 1 << 1;
        QTest::newRow("cyrillic") << 2 << 204;
        QTest::newRow("hebrew") << 13 << 177;
        QTest::newRow("beyond the table") << 14 << 238;
    }
    void charsetTable() {
        QFETCH(int, index);
        QFETCH(int, code);
        QCOMPARE(CharsetTable::CodeOfIndex(index), code);
    }

    void charsetLookup() {
        QCOMPARE(CharsetTable::IndexOfCode(238), 0);
        QCOMPARE(CharsetTable::IndexOfCode(177), 13);
        QCOMPARE(CharsetTable::IndexOfCode(0), -1);
        QCOMPARE(CharsetTable::EntryNames().size(), 14);
        QCOMPARE(CharsetTable::CodePage(238), QStringLiteral("WINDOWS-1250"));
    }
};

QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_Helpers.moc"
