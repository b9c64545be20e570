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
        QTest::newRow("whole") << "12" << true << 12.0;
        QTest::newRow("decimal point") << " 2.5 " << true << 2.5;
        QTest::newRow("negative") << "-0.75" << true << -0.75;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
        QTest::newRow("NaN") << "NaN" << false << 0.0;
        QTest::newRow("-nan") << "-nan" << false << 0.0;
        QTest::newRow("inf") << "inf" << false << 0.0;
        QTest::newRow("+inf") << "+inf" << false << 0.0;
        QTest::newRow("-inf") << "-inf" << false << 0.0;
        QTest::newRow("INF") << " INF " << false << 0.0;
        QTest::newRow("infinity") << "infinity" << false << 0.0;
        QTest::newRow("-Infinity") << "-Infinity" << false << 0.0;
        QTest::newRow("overflow") << "1e999" << false << 0.0;
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        bool ok = !accepted;
        const double parsed = ParseNumber(text, &ok);
        QCOMPARE(ok, accepted);
        QCOMPARE(parsed, value);
        QVERIFY(std::isfinite(parsed));
    }
};

QTEST_GUILESS_MAIN(TestParseNumber)
#include "tst_ParseNumber.moc"
