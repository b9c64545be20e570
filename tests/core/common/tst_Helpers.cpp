/*
 * Tests small shared helpers one at a time: day bounds, text padding, amount and number
 * formatting, number parsing, row stamps and the charset table. Most cases are data-driven, with a
 * _data slot listing inputs and expected results. The row stamp test first replaces the stamp's
 * random source with fixed draws, then restores it and seeds the real generator, so any later
 * RandomRowStamp call in the process runs from that seed.
 */
#include <QtTest>
#include <algorithm>

#include "core/common/DayBounds.h"
#include "core/common/RowStamp.h"
#include "core/common/TextFormat.h"
#include "core/language/CharsetTable.h"

using namespace corvena;

class TestHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dayBounds() {
        const QDateTime moment(QDate(2026, 3, 29), QTime(1, 30, 12, 987));
        // The end of the day carries no milliseconds: 23:59:59.999 still yields 23:59:59.000, and
        // the start stays on the same date.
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
        // Shorter text is padded with spaces on the right, longer text is cut to the width, and
        // width 0 gives an empty string.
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
        // Width pads on the left only. A width below the formatted length, or 0, leaves the full
        // text, so width 3 with 1234.5 still gives "1,234.50".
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
        // Without "," there is no thousands separator, "#" decimals are dropped when they are
        // zero, and an empty picture falls back to the general form.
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
        // 0.1 + 0.2 prints as "0.3", but parsing "0.3" gives 0.3, which differs from the double
        // sum, so the parse check expects 0.3 for this case.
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
        // ok starts true, so the test proves ParseNumber sets it to false.
        bool ok = true;
        ParseNumber(QStringLiteral("abc"), &ok);
        QVERIFY(!ok);
    }

    void rowStampRange() {
        // The lowest and highest draw of the source give the two ends of the range.
        QList<quint32> bounds;
        // A source returning 0 gives 100 and one returning bound - 1 gives 32749, so a stamp is
        // 100 plus the draw, and each call asks for a bound of 32650 = 32749 - 100 + 1.
        SetRowStampSource([&bounds](quint32 bound) {
            bounds << bound;
            return 0U;
        });
        QCOMPARE(RandomRowStamp(), 100);
        SetRowStampSource([&bounds](quint32 bound) {
            bounds << bound;
            return bound - 1;
        });
        QCOMPARE(RandomRowStamp(), 32749);
        QCOMPARE(bounds, (QList<quint32>{32650U, 32650U}));
        // Every draw below the bound gives its own stamp, and only stamps in the range.
        quint32 next = 0;
        // Draws counting up from 0 must give 32650 distinct stamps covering both ends, so no two
        // draws below the bound share a stamp.
        SetRowStampSource([&next](quint32) { return next++; });
        QSet<int> stamps;
        for (quint32 i = 0; i < kRowStampCount; ++i) {
            stamps.insert(RandomRowStamp());
        }
        QCOMPARE(stamps.size(), 32650);
        QVERIFY(stamps.contains(100));
        QVERIFY(stamps.contains(32749));
        QVERIFY(std::all_of(stamps.cbegin(), stamps.cend(),
                            [](int stamp) { return stamp >= 100 && stamp <= 32749; }));
        // An empty source restores the real generator before it is seeded.
        SetRowStampSource({});
        // The real generator, seeded: repeatable and within the range.
        SeedRowStamp(20261214U);
        QList<int> first;
        for (int i = 0; i < 200000; ++i) {
            const int stamp = RandomRowStamp();
            QVERIFY(stamp >= 100 && stamp <= 32749);
            first << stamp;
        }
        // Reseeding with the same value must replay the same sequence; the first 1000 of the
        // 200000 stamps are compared.
        SeedRowStamp(20261214U);
        for (int i = 0; i < 1000; ++i) {
            QCOMPARE(RandomRowStamp(), first.at(i));
        }
    }

    void charsetTable_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("code");
        // Index 0 and indexes outside the table, -1 or 14, all map to the first entry's code, so
        // an unknown index still yields a code.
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
        // The reverse lookup gives -1 for a code not in the table; the table has 14 entries,
        // indexed 0 to 13.
        QCOMPARE(CharsetTable::IndexOfCode(238), 0);
        QCOMPARE(CharsetTable::IndexOfCode(177), 13);
        QCOMPARE(CharsetTable::IndexOfCode(0), -1);
        QCOMPARE(CharsetTable::EntryNames().size(), 14);
        QCOMPARE(CharsetTable::CodePage(238), QStringLiteral("WINDOWS-1250"));
    }
};

QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_Helpers.moc"
