/*
 * Table-driven tests of BillTextBuilder: each row builds BillData with Bill() and a BillTemplate
 * with Layout(), then compares the exact lines built for a whole bill, a copy routed by menu ids,
 * or a random preview. Bill() works out each line's amount with Money::LineAmount and adds it to
 * the total, so footers and lines agree. The rows pin down cutting and padding names to the item
 * width, money formatting and column width, tax per line and in total, and which placeholders get
 * replaced where.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "core/bills/BillTextBuilder.h"
#include "core/common/NoId.h"

using namespace corvena;

namespace {

// id is the menu item's id; NO_ID marks an order line with no menu item.
struct Item {
    int id;
    QString name;
    double quantity;
    double price;
};

// Employee and time are fixed; billId defaults to 7 and the table to "T1", and NO_ID as billId
// gives a grand-total bill.
BillData Bill(const QList<Item>& items, int billId = 7,
              const QString& table = QStringLiteral("T1")) {
    BillData bill;
    bill.billId = billId;
    bill.employeeName = QStringLiteral("Ana Anic");
    bill.tableName = table;
    bill.dateTime = QDateTime(QDate(2026, 12, 14), QTime(21, 30));
    for (const Item& item : items) {
        const Money amount = Money::LineAmount(item.quantity, item.price);
        bill.lines.append({OrderLine{item.id, item.name, item.quantity, item.price}, amount});
        bill.total += amount;
    }
    return bill;
}

BillTemplate Layout(const QString& header, const QString& body, const QString& footer,
                    int width = 15) {
    BillTemplate t;
    t.header = header;
    t.body = body;
    t.footer = footer;
    t.itemWidth = width;
    return t;
}

}  // namespace

Q_DECLARE_METATYPE(BillTemplate)
Q_DECLARE_METATYPE(BillData)

class tst_BillText : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a layout, the tax rate in percent, a bill and the lines expected, with money
    // in the "#,##0.00" format.
    void wholeBill_data() {
        QTest::addColumn<BillTemplate>("layout");
        QTest::addColumn<double>("vat");
        QTest::addColumn<BillData>("bill");
        QTest::addColumn<QStringList>("expected");

        const Item coke{1, QStringLiteral("Coca cola"), 1, 80};
        // Width 5 cuts "Smirnof 0.3" to "Smirn" and pads "Pils" with one blank.
        QTest::newRow("names cut or padded to W")
            << Layout({}, QStringLiteral("[@NAME@]"), {}, 5) << 0.0
            << Bill(
                   {{1, QStringLiteral("Smirnof 0.3"), 1, 120}, {2, QStringLiteral("Pils"), 1, 80}})
            << QStringList{QStringLiteral("[Smirn]"), QStringLiteral("[Pils ]")};
        // Width is counted in letters as shown: a C with a combining caron prints the same as Č,
        // and outer blanks are trimmed before cutting, so "  Čaj od nane  " gives "Čaj o".
        QTest::newRow("a letter with an accent takes one column, composed or not")
            << Layout({}, QStringLiteral("[@NAME@]"), {}, 5) << 0.0
            << Bill({{1, QStringLiteral("Čaj"), 1, 1},
                     {2, QStringLiteral("Caj"), 1, 1},
                     {3, QStringLiteral("C\u030Caj"), 1, 1},
                     {4, QStringLiteral("  Čaj od nane  "), 1, 1}})
            << QStringList{QStringLiteral("[Čaj  ]"), QStringLiteral("[Caj  ]"),
                           QStringLiteral("[Čaj  ]"), QStringLiteral("[Čaj o]")};
        // Tax is the amount times the rate over 100: 100 × 20% = 20.00 and 50 × 20% = 10.00, each
        // padded to the width of "150.00", with 30.00 in the footer.
        QTest::newRow("two body lines per order line, each tax counted once")
            << Layout({}, QStringLiteral("@NAME@\n@PDV_TAX@"),
                      QStringLiteral("tax @PDV_TAX_SUM@ sum @SUM@"), 4)
            << 20.0
            << Bill({{1, QStringLiteral("Beer"), 1, 100}, {2, QStringLiteral("Wine"), 1, 50}})
            << QStringList{QStringLiteral("Beer"), QStringLiteral(" 20.00"), QStringLiteral("Wine"),
                           QStringLiteral(" 10.00"), QStringLiteral("tax  30.00 sum 150.00")};
        // 1.25 × 18% = 0.225 rounds to 0.23 on each line, and the footer adds the rounded values
        // to 0.46 rather than rounding the exact 0.45.
        QTest::newRow("rounded line taxes are summed")
            << Layout({}, QStringLiteral("@PDV_TAX@"), QStringLiteral("@PDV_TAX_SUM@")) << 18.0
            << Bill({{1, QStringLiteral("A"), 1, 1.25}, {2, QStringLiteral("B"), 1, 1.25}})
            << QStringList{QStringLiteral("0.23"), QStringLiteral("0.23"), QStringLiteral("0.46")};
        // The double 1.005 lies just below 1.005, yet both price and amount print 1.01, so
        // rounding works on the decimal value.
        QTest::newRow("money rounds half away from zero on its decimal value")
            << Layout({}, QStringLiteral("@SINGLE PRICE@|@AMOUNT@"), {}) << 0.0
            << Bill({{1, QStringLiteral("A"), 1, 1.005}})
            << QStringList{QStringLiteral("1.01|1.01")};
        QTest::newRow("quantities in money format, count width pads neither")
            << Layout({}, QStringLiteral("[@COUNT@]"), {}) << 0.0
            << Bill({{1, QStringLiteral("A"), 2, 1}, {2, QStringLiteral("B"), 10, 1}})
            << QStringList{QStringLiteral("[2.00]"), QStringLiteral("[10.00]")};
        // Width 6 pads "Tea" to "Tea   ", and amounts pad to the 8 letters of "1,230.00", giving "
        // 4.50".
        QTest::newRow("a thousands separator widens the money column")
            << Layout({}, QStringLiteral("@NAME@@AMOUNT@"), QStringLiteral("Total:@SUM@"), 6) << 0.0
            << Bill({{1, QStringLiteral("Steak"), 1, 1230}, {2, QStringLiteral("Tea"), 1, 4.5}})
            << QStringList{QStringLiteral("Steak 1,230.00"), QStringLiteral("Tea       4.50"),
                           QStringLiteral("Total:1,234.50")};
        QTest::newRow("the table name on every order line")
            << Layout({}, QStringLiteral("@NAME@ @TABLE@"), {}, 1) << 0.0
            << Bill({{1, QStringLiteral("A"), 1, 1}, {2, QStringLiteral("B"), 1, 1}}, 7,
                    QStringLiteral("Terrace 3"))
            << QStringList{QStringLiteral("A Terrace 3"), QStringLiteral("B Terrace 3")};
        QTest::newRow("a grand-total bill has no id")
            << Layout(QStringLiteral("Bill @BILL_ID@ by @EMPLOYEE@"), {}, {}) << 0.0
            << Bill({coke}, NO_ID) << QStringList{QStringLiteral("Bill Total by Ana Anic")};
        // Replacement is a single pass: text from the bill is never scanned again, so "@SUM@" and
        // "@BILL_ID@" print literally.
        QTest::newRow("inserted names are not searched for placeholders")
            << Layout({}, QStringLiteral("@NAME@|@TABLE@"), {}, 10) << 0.0
            << Bill({{1, QStringLiteral("@SUM@"), 1, 2}}, 7, QStringLiteral("@BILL_ID@"))
            << QStringList{QStringLiteral("@SUM@     |@BILL_ID@")};
        // In the header only "@SUM@" is replaced, so "@@SUM@" leaves one '@' before 80.00; "@ID@"
        // and the misspelled "@AMMOUNT@" are not placeholders at all.
        QTest::newRow("item placeholders outside the body and unknown tokens stay")
            << Layout(QStringLiteral("@NAME@ @ID@ @@SUM@"), QStringLiteral("@ID@ @AMMOUNT@"),
                      QStringLiteral("@COUNT@"))
            << 0.0 << Bill({coke})
            << QStringList{QStringLiteral("@NAME@ @ID@ @80.00"), QStringLiteral("@ID@ @AMMOUNT@"),
                           QStringLiteral("@COUNT@")};
        // The NO_ID line prints no body line, though its amount still counts in the bill's total.
        QTest::newRow("lines without a menu item print nothing")
            << Layout(QStringLiteral("H"), QStringLiteral("@NAME@"), QStringLiteral("F"), 3) << 0.0
            << Bill({{NO_ID, QStringLiteral("gap"), 1, 1}, coke})
            << QStringList{QStringLiteral("H"), QStringLiteral("Coc"), QStringLiteral("F")};
    }

    void wholeBill() {
        QFETCH(BillTemplate, layout);
        QFETCH(double, vat);
        QFETCH(BillData, bill);
        QFETCH(QStringList, expected);
        QCOMPARE(BillTextBuilder(layout, QStringLiteral("#,##0.00"), vat).BuildBillText(bill),
                 expected);
    }

    // ids holds the menu ids whose lines go on this copy; the footer keeps the whole sum of
    // 1,100.00 while the tax sum covers only the chosen lines at 20%.
    void routedBill_data() {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("drink only")
            << QList<int>{1}
            << QStringList{QStringLiteral("#7"), QStringLiteral("Beer    100.00"),
                           QStringLiteral("sum 1,100.00 tax    20.00")};
        QTest::newRow("meal only")
            << QList<int>{2}
            << QStringList{QStringLiteral("#7"), QStringLiteral("Steak 1,000.00"),
                           QStringLiteral("sum 1,100.00 tax   200.00")};
        // Id 11 selects nothing: the header and footer still print, with a tax sum of 0.00.
        QTest::newRow("an id is matched whole, not as a part of another")
            << QList<int>{11}
            << QStringList{QStringLiteral("#7"), QStringLiteral("sum 1,100.00 tax     0.00")};
    }

    void routedBill() {
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, expected);
        const BillTemplate layout =
            Layout(QStringLiteral("#@BILL_ID@"), QStringLiteral("@NAME@@AMOUNT@"),
                   QStringLiteral("sum @SUM@ tax @PDV_TAX_SUM@"), 6);
        const BillData bill =
            Bill({{1, QStringLiteral("Beer"), 1, 100}, {2, QStringLiteral("Steak"), 1, 1000}});
        const BillTextBuilder builder(layout, QStringLiteral("#,##0.00"), 20);
        QCOMPARE(builder.BuildRoutedBillText(bill, QSet<int>(ids.begin(), ids.end())), expected);
    }

    // The built-in layout has four header, three body and two footer lines; its "@ID@" and
    // "@AMMOUNT@" stay as written, and the body ends in 44 dashes and an empty line.
    void builtInLayoutPrintsItsTokensAsTheyStand() {
        const QStringList text =
            BillTextBuilder(BillTemplate::BuiltIn(), QStringLiteral("#,##0.00"), 0)
                .BuildBillText(Bill({{1, QStringLiteral("Tea"), 1, 2}}));
        QCOMPARE(text.size(), 4 + 3 + 2);
        QCOMPARE(text.at(4), QStringLiteral("@ID@      Tea                1.00     @AMMOUNT@"));
        QCOMPARE(text.at(5), QString(44, QLatin1Char('-')));
        QCOMPARE(text.at(6), QString());
        QCOMPARE(text.at(8), QStringLiteral("Hvala na poseti."));
    }

    // The fixed seed makes the preview repeatable; it holds a header, four sample items and the
    // sum, all with one shared count from 1 to 10.
    void previewHasTheFourSampleItems() {
        QRandomGenerator random(42);
        const BillTemplate layout =
            Layout(QStringLiteral("Bill @BILL_ID@ table @TABLE@"),
                   QStringLiteral("@NAME@|@COUNT@|@AMOUNT@"), QStringLiteral("@SUM@"), 5);
        const QStringList lines = BillTextBuilder(layout, QStringLiteral("#,##0.00"), 0)
                                      .BuildPreview(random, QDateTime::currentDateTime())
                                      .split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 6);
        QVERIFY(!lines.at(0).contains(QLatin1Char('@')));
        QRegularExpression line(QStringLiteral("^(.{5})\\|(\\d+)\\.00\\|\\s*([\\d,]+)\\.00$"));
        const QStringList names = {QStringLiteral("Coca "), QStringLiteral("Smirn"),
                                   QStringLiteral("Pils "), QStringLiteral("Caffe")};
        // The sample prices add up to 330, so the sum line is count × 33000 cents.
        const QList<int> prices = {80, 120, 80, 50};
        int count = -1;
        for (int i = 0; i < 4; ++i) {
            const auto match = line.match(lines.at(i + 1));
            QVERIFY2(match.hasMatch(), qPrintable(lines.at(i + 1)));
            QCOMPARE(match.captured(1), names.at(i));
            const int c = match.captured(2).toInt();
            QVERIFY(c >= 1 && c <= 10);
            QVERIFY(count == -1 || c == count);
            count = c;
            QCOMPARE(match.captured(3).remove(QLatin1Char(',')).toInt(), c * prices.at(i));
        }
        QCOMPARE(lines.at(5).trimmed(),
                 Money::FromCents(qint64(count) * 33000).Format(QStringLiteral("#,##0.00")));
    }
};

QTEST_GUILESS_MAIN(tst_BillText)
#include "tst_BillText.moc"
