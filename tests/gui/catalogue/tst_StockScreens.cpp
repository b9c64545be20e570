// corvena-test: database
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "core/db/RecordSetModel.h"
#include "core/db/ScratchQuery.h"
#include "core/db/TCache.h"
#include "core/db/Tbaze.h"
#include "core/staff/LoggedInUsers.h"
#include "gui/catalogue/StockScreen.h"
#include "gui/catalogue/WarehouseEntryScreen.h"
#include "gui/main/TfMainMenu.h"
#include "gui/shell/BarChartView.h"
#include "gui/staff/LoginScreen.h"
#include "support/BarFixture.h"
#include "support/ChartPixels.h"
#include "support/GuardedTestMain.h"
#include "support/GuiSteps.h"
#include "support/Named.h"
#include "support/StationFixture.h"

using namespace corvena;

namespace {

using test::Click;
using test::LogInAdmin;
using test::Type;

// Returns the column of the first row whose mag_name equals name, or -1 when no row matches; no
// value compared in the test is -1.
double Value(RecordSetModel* model, const QString& name, const QString& column) {
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->Value(r, QStringLiteral("mag_name")).toString() == name) {
            return model->Value(r, column).toDouble();
        }
    }
    return -1;
}

// Lists the item names in the model's row order, so comparisons also check the order.
QStringList Names(RecordSetModel* model) {
    QStringList names;
    for (int r = 0; r < model->rowCount(); ++r) {
        names << model->Value(r, QStringLiteral("mag_name")).toString();
    }
    return names;
}

}  // namespace

class TestStockScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    // Goods received from the stock screen: a scanned bar code chooses the item, two
    // entries raise its stock and make its average, the chart shows a bar per item, one
    // of two identical entries is deleted, the summary adds up a day.
    void goodsReceivedRaiseStockAndAverage() {
        test::StationFixture station;
        Tbaze& baze = *station.context->Baze();
        // Coffee starts with 0 in stock and the bar code 4001; Milk starts with 12 and has no
        // code.
        const int coffee =
            test::AddWarehouseItem(baze, QStringLiteral("Coffee"), 0, QStringLiteral("4001"));
        test::AddWarehouseItem(baze, QStringLiteral("Milk"), 12);
        LogInAdmin(station);
        TfMainMenu& window = station.Window();
        Click(test::Named<QToolButton>(&window, QStringLiteral("btnMenuSTanjeMagacina")));
        StockScreen* stock = window.Screens().Stock();
        QVERIFY(stock->isVisible());
        QCOMPARE(Names(stock->List()), (QStringList{"Coffee", "Milk"}));

        Click(test::Named<QPushButton>(stock, QStringLiteral("btnStanjeUnesiUMagacin")));
        WarehouseEntryScreen* entries = window.Screens().WarehouseEntries();
        QVERIFY(entries->isVisible());
        auto* list = test::Named<QListWidget>(entries, QStringLiteral("lbMagacinList"));
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Coffee"));
        // Milk is chosen first, so the scan has to move the choice back to Coffee.
        list->setCurrentRow(1);
        // F10, then the bar code as a scanner types it.
        QTest::keyClick(&window, Qt::Key_F10);
        auto* scan = test::Named<QLineEdit>(&window, QStringLiteral("edSankBarKod"));
        QTest::keyClicks(scan, QStringLiteral("4001"));
        QTRY_VERIFY(scan->text().isEmpty());
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Coffee"));
        // An unknown code stays in the edit.
        QTest::keyClick(&window, Qt::Key_F10);
        QTest::keyClicks(scan, QStringLiteral("999"));
        // The wait gives an unknown code time to be handled; it stays in the edit and the chosen
        // item does not change.
        QTest::qWait(400);
        QCOMPARE(scan->text(), QStringLiteral("999"));
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Coffee"));

        auto* quantity = test::Named<QLineEdit>(entries, QStringLiteral("edMagEnterCol"));
        auto* amount = test::Named<QLineEdit>(entries, QStringLiteral("edMagEnterAmount"));
        auto* save = test::Named<QPushButton>(entries, QStringLiteral("btnUnesiRobuSave"));
        // Refused like text: nothing is written.
        for (const char* bad : {"nan", "inf", "0", "abc"}) {
            Type(quantity, QString::fromLatin1(bad));
            Type(amount, QStringLiteral("5"));
            Click(save);
        }
        Type(quantity, QStringLiteral("10"));
        Type(amount, QStringLiteral("-1"));
        Click(save);
        QCOMPARE(test::CountOf(baze, QStringLiteral("SELECT count(*) FROM mag_enter")), 0);
        Type(quantity, QStringLiteral("10"));
        Type(amount, QStringLiteral("50"));
        Click(save);
        // After a good save the quantity edit goes back to 0.
        QCOMPARE(quantity->text(), QStringLiteral("0"));
        Type(quantity, QStringLiteral("30"));
        Type(amount, QStringLiteral("100"));
        Click(save);
        Type(quantity, QStringLiteral("30"));
        Type(amount, QStringLiteral("100"));
        Click(save);
        // The stock is 0 + 10 + 30 + 30 = 70, with three entries listed.
        QCOMPARE(test::StockOf(baze, coffee), 70.0);
        QCOMPARE(entries->Entries()->rowCount(), 3);

        // One of the two identical entries goes; the stock drops once.
        auto* grid = test::Named<QTableView>(entries, QStringLiteral("gridPregledUnosa"));
        // Row 2 is taken as one of the two identical 30-for-100 entries; deleting it gives 70 - 30
        // = 40.
        grid->setCurrentIndex(grid->model()->index(2, 0));
        station.prompts->answer = true;
        Click(test::Named<QPushButton>(entries, QStringLiteral("btnDeletePregledMagacina")));
        QCOMPARE(test::StockOf(baze, coffee), 40.0);
        QCOMPARE(entries->Entries()->rowCount(), 2);

        // The summary: one row for the item and day, no delete button.
        Click(test::Named<QCheckBox>(entries, QStringLiteral("checkEnter")));
        entries->Refresh();
        QCOMPARE(entries->Entries()->rowCount(), 1);
        QCOMPARE(entries->Entries()->Value(0, QStringLiteral("col")).toDouble(), 40.0);
        QCOMPARE(entries->Entries()->Value(0, QStringLiteral("amount")).toDouble(), 150.0);
        QVERIFY(!test::Named<QPushButton>(entries, QStringLiteral("btnDeletePregledMagacina"))
                     ->isVisible());

        Click(test::Named<QToolButton>(&window, QStringLiteral("btnMenuSTanjeMagacina")));
        QCOMPARE(Value(stock->List(), QStringLiteral("Coffee"), QStringLiteral("mag_count")), 40.0);
        // The average cost is the total amount over the stock, 150 / 40 = 3.75.
        QCOMPARE(Value(stock->List(), QStringLiteral("Coffee"), QStringLiteral("averageCost")),
                 3.75);
        QCOMPARE(Value(stock->List(), QStringLiteral("Coffee"), QStringLiteral("totalAmount")),
                 150.0);

        // The chart: a bar of its own colour per item, 0.15 of the slot, no legend.
        auto* grid7 = test::Named<QTableView>(stock, QStringLiteral("gridStanjeMagacina"));
        QVERIFY(grid7->isVisible());
        // The chart takes the place of the grid: one is shown and the other hidden.
        Click(test::Named<QPushButton>(stock, QStringLiteral("btnStanjeMagacinaChart")));
        QVERIFY(stock->Chart()->isVisible());
        QVERIFY(!grid7->isVisible());
        BarChartView* bars = stock->Chart();
        // There is one bar per item, in list order: Coffee 40 and Milk 12.
        QCOMPARE(bars->Count(), 2);
        QCOMPARE(bars->Value(0), 40.0);
        QCOMPARE(bars->Value(1), 12.0);
        QCOMPARE(test::PaintedBars(bars), 2);
        QVERIFY(BarChartView::ColorOf(0) != BarChartView::ColorOf(1));
        // A bar's width over the distance between the left edges of two bars is 0.15.
        QCOMPARE(bars->BarRect(0).width() / (bars->BarRect(1).left() - bars->BarRect(0).left()),
                 0.15);
        QVERIFY(test::BlankAbovePlot(bars));  // no legend

        // The low-stock filter: less than 20 in stock.
        auto* low = test::Named<QCheckBox>(stock, QStringLiteral("checkStanjeMagcinaCol"));
        auto* limit = test::Named<QDoubleSpinBox>(stock, QStringLiteral("edStanjeMagacinaCount"));
        // The limit can be edited only while the low-stock box is checked.
        QVERIFY(!limit->isEnabled());
        Click(low);
        QVERIFY(limit->isEnabled());
        limit->setValue(20);
        stock->Refresh();
        // With a limit of 20, Milk at 12 is kept and Coffee at 40 is left out.
        QCOMPARE(Names(stock->List()), QStringList{QStringLiteral("Milk")});
    }
};

CORVENA_GUARDED_TEST_MAIN(TestStockScreens)
#include "tst_StockScreens.moc"
