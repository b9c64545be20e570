// corvena-test: database
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "core/bar/PaymentStore.h"
#include "core/bar/TSpisakTuraZaStoModel.h"
#include "core/db/EChangedException.h"
#include "gui/bar/BarScreen.h"
#include "gui/bar/TKonobarButton.h"
#include "gui/bar/TLCDLabel.h"
#include "gui/bar/TTableButton.h"
#include "gui/main/IconRow.h"
#include "gui/staff/LoginScreen.h"
#include "support/BarFixture.h"
#include "support/GuardedTestMain.h"
#include "support/Named.h"
#include "support/StationFixture.h"
#include "support/Waiters.h"

using namespace corvena;

namespace {

// Sends a real left mouse click through QTest, so the button emits its press, release and click
// signals as for a user.
void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// A waiter at the bar with table T1 chosen, which has two unpaid orders of 250.
struct TableWithOrders {
    // Adds one item at 250, table T1 and one waiter, and two bills of one item each a minute
    // apart. It then logs the waiter in, opens the bar and selects the table and the waiter. The
    // bill ids go to listed so that another station can pay exactly those.
    TableWithOrders() {
        const Tbaze& baze = Baze();
        const int group = test::AddCategory(baze, QStringLiteral("Drinks"));
        beer = test::AddMenuItem(baze, QStringLiteral("Beer"), 250, group);
        table = test::AddTable(baze, QStringLiteral("T1"));
        ana = test::SaveWaiter(baze, QStringLiteral("Ana"), QStringLiteral("Zoric"),
                               QStringLiteral("ana"), QStringLiteral("pw-ana"));
        const QDateTime evening(QDate(2026, 5, 8), QTime(20, 0));
        for (int i = 0; i < 2; ++i) {
            listed << test::AddBill(baze, table, ana, evening.addSecs(60 * i), {{beer, {1, 250}}});
        }
        LoginScreen* login = station.Window().Screens().Login();
        test::Named<QLineEdit>(login, QStringLiteral("edLoginUserName"))
            ->setText(QStringLiteral("ana"));
        test::Named<QLineEdit>(login, QStringLiteral("edLoginPassword"))
            ->setText(QStringLiteral("pw-ana"));
        Click(test::Named<QPushButton>(login, QStringLiteral("btnLogin")));
        Click(test::Named<QToolButton>(&station.Window(), QStringLiteral("btnMenuSank")));
        bar = station.Window().Screens().Bar();
        // Set before any payment click: the recording prompts answer the password prompt with this
        // text and answer no to the yes/no question.
        station.prompts->password = QStringLiteral("pw-ana");
        station.prompts->answer = false;  // no grand-total bill
        Click(bar->findChild<TTableButton*>(QStringLiteral("table1")));
        Click(bar->findChild<TKonobarButton*>(QStringLiteral("konobar1")));
    }
    const Tbaze& Baze() { return *station.context->Baze(); }
    // Reads the unpaid-sum display with its padding trimmed, e.g. 500.00 for two orders of 250.
    QString Unpaid() const {
        return test::Named<TLCDLabel>(bar, QStringLiteral("lcdNenaplaceno"))->Text().trimmed();
    }

    // Declared first, the fixture is built before the members that use it and destroyed after
    // them; bar points into its window.
    test::StationFixture station;
    int beer = 0;
    int table = 0;
    int ana = 0;
    QList<int> listed;
    BarScreen* bar = nullptr;
};

}  // namespace

class TestBarCollectAll : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    // Another station collects both listed orders and saves a new one for the table;
    // collect-all here then collects nothing, and the display must follow the reloaded
    // list and the waiter be told.
    void listedOrdersCollectedElsewhere() {
        // Two orders of 250 show 500.00 unpaid before the other station acts.
        TableWithOrders t;
        QCOMPARE(t.Unpaid(), QStringLiteral("500.00"));
        auto other = t.station.OtherStation();
        // The other station pays both listed bills and then saves a half portion, 0.5 × 250 = 125,
        // for the same table, so this station's list is now stale.
        QCOMPARE(PaymentStore(*other).PayBills(t.listed, t.ana).size(), 2);
        test::AddBill(*other, t.table, t.ana, QDateTime(QDate(2026, 5, 8), QTime(21, 0)),
                      {{t.beer, {0.5, 250}}});

        Click(test::Named<QToolButton>(t.bar, QStringLiteral("btnSankNaplatiSve")));
        QCOMPARE(t.station.prompts->questions, QStringList{t.station.Line(218)});
        QCOMPARE(t.station.prompts->criticals,
                 QStringList{t.station.Line(EChangedException::kChangedLine)});
        QCOMPARE(t.bar->Orders()->RowCount(), 3);  // the new order, listed now
        // 125.00 is the half portion alone, and exactly one bill stays unpaid in the database.
        QCOMPARE(t.Unpaid(), QStringLiteral("125.00"));
        QCOMPARE(test::CountOf(t.Baze(), QStringLiteral("SELECT count(*) FROM bill WHERE payed=0")),
                 1);
    }

    // Another station collected everything: nothing to collect (line 217), and the list
    // and the display no longer show the collected orders.
    void everythingCollectedElsewhere() {
        TableWithOrders t;
        auto other = t.station.OtherStation();
        // Both listed bills are paid elsewhere and nothing new is saved for the table.
        PaymentStore(*other).PayBills(t.listed, t.ana);

        Click(test::Named<QToolButton>(t.bar, QStringLiteral("btnSankNaplatiSve")));
        QCOMPARE(t.station.prompts->errors, QStringList{t.station.Line(217)});
        // Two rows are the list's title and empty rows, so no order is left in it.
        QCOMPARE(t.bar->Orders()->RowCount(), 2);
        QCOMPARE(t.Unpaid(), QStringLiteral("0.00"));
    }

    // The list's hint shows its two sums on two lines.
    void hintHasTwoLines() {
        TableWithOrders t;
        // The tooltip is split on newlines with empty parts dropped, so a trailing newline does
        // not add a line; the second line ends with both orders' sum, 500.00.
        const QStringList lines =
            test::Named<QTableView>(t.bar, QStringLiteral("gridSpisakTuraZaSto"))
                ->toolTip()
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(1).endsWith(QStringLiteral("500.00")));
    }
};

CORVENA_GUARDED_TEST_MAIN(TestBarCollectAll)
#include "tst_BarCollectAll.moc"
