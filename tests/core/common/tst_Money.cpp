#include <QtTest>

#include "core/common/Money.h"
#include "core/common/TextFormat.h"

using namespace corvena;

namespace QTest {
// Lets QCOMPARE print two Money values as cents when they differ; QTest frees the copied string.
template <>
inline char* toString(const Money& money) {
    return qstrdup(QByteArray::number(money.Cents()).append(" cents").constData());
}
}  // namespace QTest

namespace {

QList<double> Numbers(const QString& text) {
    QList<double> numbers;
    // Splits on spaces and skips repeats; a part that is not a number reads as 0.
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        numbers << part.toDouble();
    }
    return numbers;
}

}  // namespace

class TestMoney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fromDouble_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("whole") << 3.0 << qint64(300);
        // 1.005 is stored as a double just below 1.005, yet it must give 101 cents, so FromDouble
        // has to round that half cent up anyway.
        QTest::newRow("1.005 is a half cent") << 1.005 << qint64(101);
        QTest::newRow("2.675 is a half cent") << 2.675 << qint64(268);
        QTest::newRow("1.115 is a half cent") << 1.115 << qint64(112);
        QTest::newRow("below the half") << 1.0049 << qint64(100);
        // Halves go away from zero on the negative side as well: -1.005 gives -101 and -0.125
        // gives -13.
        QTest::newRow("negative half away from zero") << -1.005 << qint64(-101);
        QTest::newRow("negative") << -0.125 << qint64(-13);
        QTest::newRow("sum of tenths") << (0.1 + 0.2) << qint64(30);
        QTest::newRow("tiny") << 1e-300 << qint64(0);
        // 123456789012.345 must round to 12345678901235 cents even with so few bits left after the
        // point.
        QTest::newRow("big") << 123456789012.345 << qint64(12345678901235);
        QTest::newRow("zero") << 0.0 << qint64(0);
        // -0.0 gives plain 0 cents.
        QTest::newRow("negative zero") << -0.0 << qint64(0);
    }
    void fromDouble() {
        QFETCH(double, value);
        QFETCH(qint64, cents);
        QCOMPARE(Money::FromDouble(value).Cents(), cents);
    }

    void lineAmount_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<qint64>("cents");
        // 0.5 x 2.01 is 1.00499999... as doubles.
        QTest::newRow("half cent up") << 0.5 << 2.01 << qint64(101);
        // 3 x 0.335 is 1.005 in decimal and must reach 101 cents, like the half-cent case above.
        QTest::newRow("three at 0.335") << 3.0 << 0.335 << qint64(101);
        QTest::newRow("below half a cent") << 0.3 << 0.01 << qint64(0);
        QTest::newRow("exact") << 3.0 << 1.5 << qint64(450);
        QTest::newRow("half a portion") << 0.5 << 1.5 << qint64(75);
        QTest::newRow("negative quantity") << -0.5 << 2.01 << qint64(-101);
        // The product 99999990000 must come out exact to the cent.
        QTest::newRow("big") << 1000000.0 << 99999.99 << qint64(9999999000000);
        QTest::newRow("many decimals") << 0.333 << 3.0 << qint64(100);
    }
    void lineAmount() {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(qint64, cents);
        QCOMPARE(Money::LineAmount(quantity, price).Cents(), cents);
    }

    // Sums whose exact value ends in .5 (or .005 before rounding to the cent), where a
    // sum of doubles falls just below and rounds the other way.
    void sums_data() {
        QTest::addColumn<QString>("amounts");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("whole");  // formatted with "#,##0"
        QTest::addColumn<QString>("money");  // formatted with "#,##0.00"
        // In doubles, 0.6 + 0.7 + 0.2 is 1.4999999999999998, which would round to "1". Added as
        // cents it is 150, which rounds to "2".
        QTest::newRow("0.6+0.7+0.2") << "0.6 0.7 0.2" << qint64(150) << "2"
                                     << "1.50";
        QTest::newRow("0.7+1.4+0.4") << "0.7 1.4 0.4" << qint64(250) << "3"
                                     << "2.50";
        QTest::newRow("0.1+0.35+0.05") << "0.1 0.35 0.05" << qint64(50) << "1"
                                       << "0.50";
        QTest::newRow("0.1+0.2") << "0.1 0.2" << qint64(30) << "0"
                                 << "0.30";
        QTest::newRow("1.005+1.005") << "1.005 1.005" << qint64(202) << "2"
                                     << "2.02";
        QTest::newRow("negative -0.6-0.7-0.2") << "-0.6 -0.7 -0.2" << qint64(-150) << "-2"
                                               << "-1.50";
        // 1000000.7 - 0.2 is 100000050 cents, and its whole form rounds the .50 up to "1,000,001".
        QTest::newRow("with a refund") << "1000000.7 -0.2" << qint64(100000050) << "1,000,001"
                                       << "1,000,000.50";
        QTest::newRow("big") << "9999999999.99 0.01" << qint64(1000000000000) << "10,000,000,000"
                             << "10,000,000,000.00";
    }
    void sums() {
        QFETCH(QString, amounts);
        QFETCH(qint64, cents);
        QFETCH(QString, whole);
        QFETCH(QString, money);
        // A default Money is zero cents. Each amount is rounded to cents before it is added, so no
        // double error builds up.
        Money sum;
        for (const double amount : Numbers(amounts)) {
            sum += Money::FromDouble(amount);
        }
        QCOMPARE(sum, Money::FromCents(cents));
        QCOMPARE(sum.Format(QStringLiteral("#,##0")), whole);
        QCOMPARE(sum.Format(QStringLiteral("#,##0.00")), money);
        // The shared formatters accept Money as well and must agree with its own Format.
        QCOMPARE(FormatNumber(QStringLiteral("#,##0.00"), sum), money);
        QCOMPARE(FormatAmount(0, sum), money);
        // The double that carries the sum reads back as the same amount.
        QCOMPARE(Money::FromDouble(sum.ToDouble()), sum);
        QCOMPARE(FormatNumber(QStringLiteral("#,##0"), sum.ToDouble()), whole);
    }

    void formatValue_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("result");
        QTest::newRow("1.005 to cents") << "#,##0.00" << 1.005 << "1.01";
        QTest::newRow("-1.005 to cents") << "#,##0.00" << -1.005 << "-1.01";
        QTest::newRow("2.5 to whole") << "#,##0" << 2.5 << "3";
        QTest::newRow("-2.5 to whole") << "#,##0" << -2.5 << "-3";
        // -0.001 rounds to zero cents and prints "0.00" with no minus sign.
        QTest::newRow("small negative to zero") << "#,##0.00" << -0.001 << "0.00";
        // 999.995 rounds up to 100000 cents, which carries into a new thousands group.
        QTest::newRow("carry into thousands") << "#,##0.00" << 999.995 << "1,000.00";
        QTest::newRow("three decimals") << "0.000" << 1.0005 << "1.001";
        QTest::newRow("optional decimals") << "#,##0.##" << 2.675 << "2.68";
        QTest::newRow("optional decimals dropped") << "#,##0.##" << 2.999 << "3";
        // "#.##" asks for no integer digit, so 0.5 prints as ".5".
        QTest::newRow("no integer digit") << "#.##" << 0.5 << ".5";
        QTest::newRow("big") << "#,##0.00" << 12345678901234.5 << "12,345,678,901,234.50";
        QTest::newRow("tiny") << "#,##0.00" << 1e-300 << "0.00";
    }
    void formatValue() {
        QFETCH(QString, picture);
        QFETCH(double, value);
        QFETCH(QString, result);
        QCOMPARE(Money::FormatValue(picture, value), result);
        QCOMPARE(FormatNumber(picture, value), result);
        // FormatAmount with width 0 matches only the "#,##0.00" picture, so it is checked only for
        // that picture.
        if (picture == QStringLiteral("#,##0.00")) {
            QCOMPARE(FormatAmount(0, value), result);
        }
    }

    void arithmeticAndOrder() {
        const Money a = Money::FromCents(1050);
        const Money b = Money::FromCents(-250);
        QCOMPARE(a + b, Money::FromCents(800));
        QCOMPARE(a - b, Money::FromCents(1300));
        QCOMPARE(-a, Money::FromCents(-1050));
        QVERIFY(b < a);
        QVERIFY(Money() < a);
        QCOMPARE(a.ToDouble(), 10.5);
        QCOMPARE(Money().Format(QStringLiteral("#,##0.00")), QStringLiteral("0.00"));
        // The lowest qint64, -9223372036854775808 cents, is -92233720368547758.08 and must format
        // as -92233720368547758 without overflowing.
        QCOMPARE(Money::FromCents(std::numeric_limits<qint64>::min()).Format(QStringLiteral("0")),
                 QStringLiteral("-92233720368547758"));
    }

    void refusesWhatIsNoAmount() {
        QVERIFY_THROWS_EXCEPTION(std::range_error,
                                 Money::FromDouble(std::numeric_limits<double>::quiet_NaN()));
        QVERIFY_THROWS_EXCEPTION(std::range_error,
                                 Money::FromDouble(std::numeric_limits<double>::infinity()));
        // 1e300 is finite, but its cents do not fit in a qint64, so it is refused like NaN and
        // infinity.
        QVERIFY_THROWS_EXCEPTION(std::range_error, Money::FromDouble(1e300));
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_Money.moc"
