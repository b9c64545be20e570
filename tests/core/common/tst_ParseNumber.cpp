/*
 * Data-driven checks of the number helpers. Each row of parse feeds one text to ParseNumber and
 * compares the ok flag, the returned value and finiteness. Each row of settled checks
 * SettledNumber against a literal with plain ==, and also checks that it equals GeneralNumber
 * followed by ParseNumber.
 */
#include <QtTest>

#include "core/common/TextFormat.h"

using namespace corvena;

class TestParseNumber : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        // Accepted rows show that outer blanks, a sign and an exponent are all read. Rejected rows
        // always expect 0.0, never NaN or infinity.
        QTest::newRow("whole") << "12" << true << 12.0;
        QTest::newRow("decimal point") << " 2.5 " << true << 2.5;
        QTest::newRow("negative") << "-0.75" << true << -0.75;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // Every spelling of nan and inf, in any case and with or without a sign or blanks, must be
        // refused, so only finite text is accepted.
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("NaN") << "NaN" << false << 0.0;
        QTest::newRow("-nan") << "-nan" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("+inf") << "+inf" << false << 0.0;
        QTest::newRow("-inf") << "-inf" << false << 0.0;
        QTest::newRow("INF") << " INF " << false << 0.0;
        QTest::newRow("infinity") << "infinity" << false << 0.0;
        QTest::newRow("-Infinity") << "-Infinity" << false << 0.0;
        // 1e999 is outside the double range; instead of infinity it must give a refusal with value
        // 0.0.
        QTest::newRow("overflow") << "1e999" << false << 0.0;
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        // ok starts as the opposite of the expected answer. A ParseNumber that never writes the
        // flag then fails the comparison instead of passing by accident.
        bool ok = !accepted;
        const double parsed = ParseNumber(text, &ok);
        QCOMPARE(ok, accepted);
        QCOMPARE(parsed, value);
        // Also holds for refused rows, so a rejected text can never leak a non-finite value to
        // callers.
        QVERIFY(std::isfinite(parsed));
    }

    // A settled number is exactly what its general text reads back as.
    void settled_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("settled");
        // In binary, 0.1 + 0.2 lands just above 0.3. Settling must give exactly the literal 0.3,
        // which is why the test compares with == below.
        QTest::newRow("tenths") << 0.1 + 0.2 << 0.3;
        QTest::newRow("negative tenths") << -0.1 - 0.2 << -0.3;
        QTest::newRow("difference") << 0.3 - 0.1 << 0.2;
        QTest::newRow("third") << 1.0 / 3 << 0.333333333333333;
        // Only fifteen significant digits survive: the tail 0.123456789 rounds to 0.123457.
        QTest::newRow("fifteen digits") << 123456789.123456789 << 123456789.123457;
        QTest::newRow("large, shown whole") << 1e16 + 2 << 1e16 + 2;
        QTest::newRow("tiny, shown whole") << 1.0 / 3e6 << 1.0 / 3e6;
        QTest::newRow("zero") << 0.0 << 0.0;
    }
    void settled() {
        QFETCH(double, value);
        QFETCH(double, settled);
        // Exact comparisons: QCOMPARE would forgive the last digits.
        QVERIFY2(SettledNumber(value) == settled,
                 qPrintable(QString::number(SettledNumber(value), 'g', 17)));
        // Ties the three helpers together: settling a value equals formatting it in general form
        // and parsing that text back.
        QVERIFY(SettledNumber(value) == ParseNumber(GeneralNumber(value)));
    }
};

QTEST_GUILESS_MAIN(TestParseNumber)
#include "tst_ParseNumber.moc"
