// corvena-test: database
#include <QtTest>

#include "core/common/DayBounds.h"
#include "core/common/Money.h"
#include "core/common/NoId.h"
#include "core/common/UserError.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/reports/ReportPeriod.h"
#include "core/staff/SalaryStore.h"
#include "support/BarFixture.h"
#include "support/TestDatabase.h"

using namespace corvena;

namespace {

// Builds a moment in March 2026, down to the millisecond, so bills can sit just inside the end of
// a day.
QDateTime At(int day, int h, int m, int s = 0, int ms = 0) {
    return QDateTime(QDate(2026, 3, day), QTime(h, m, s, ms));
}

// The salary period: the whole days, the last second whole.
ReportPeriod Days(int from, int to) {
    // Noon is only a point inside each day. DayStart and DayEnd widen it, so Days(1, 31) covers
    // all of March, and the bill at 1 April 00:00 falls outside.
    return ReportPeriod(DayStart(At(from, 12, 0)), DayEnd(At(to, 12, 0)));
}

// The Staff comments show the meaning of plata: with procenat 1 it is a percentage of sales, with
// procenat 0 a fixed amount.
int AddPerson(const Tbaze& baze, const QString& first, const QString& last, double plata,
              int procenat) {
    return RecordWriter(baze).Insert(QStringLiteral("employees"), QStringLiteral("id"),
                                     {{QStringLiteral("first_name"), first},
                                      {QStringLiteral("last_name"), last},
                                      {QStringLiteral("username"), first.toLower()},
                                      {QStringLiteral("plata"), plata},
                                      {QStringLiteral("procenat"), procenat},
                                      {QStringLiteral("random"), 1}});
}

QStringList Rows(const RecordSetModel& model) {
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        // Formats each row as "name|amount" with two decimals through Money, so 12.15 prints as
        // "12.15" and not as a raw double.
        rows << model.Value(r, QStringLiteral("name")).toString() + QLatin1Char('|') +
                    Money::FromDouble(model.Value(r, QStringLiteral("prodatoSuma")).toDouble())
                        .Format(QStringLiteral("0.00"));
    }
    return rows;
}

// Ids of the four employees that AddStaff inserts. The trailing comments give each one's pay.
struct Staff {
    int ana = 0;    // 10 %
    int marko = 0;  // fixed 1500
    int ivan = 0;   // 5 %, no bills in March
    int zora = 0;   // fixed 900
};

// Each bill has one line for the single menu item, carrying the given amount, and the last
// argument is the paid flag. Ana's March bills total 100 + 20.50 + 1.00 = 121.50. Two of them are
// unpaid, and her 1000.00 falls on 1 April. Marko has 40.00 on the 15th, and Ivan's only bill is
// in February.
Staff AddStaff(const Tbaze& baze) {
    Staff s;
    s.ana = AddPerson(baze, QStringLiteral("Ana"), QStringLiteral("Horvat"), 10, 1);
    s.marko = AddPerson(baze, QStringLiteral("Marko"), QStringLiteral("Ilic"), 1500, 0);
    s.ivan = AddPerson(baze, QStringLiteral("Ivan"), QStringLiteral("Kos"), 5, 1);
    s.zora = AddPerson(baze, QStringLiteral("Zora"), QStringLiteral("Bel"), 900, 0);
    const int table = test::AddTable(baze, QStringLiteral("T"));
    const int menu = test::AddMenuItem(baze, QStringLiteral("M"), 1,
                                       test::AddCategory(baze, QStringLiteral("G")));
    auto bill = [&](int emp, const QDateTime& when, double amount, int paid) {
        test::AddBill(baze, table, emp, when, {{menu, {1.0, amount}}}, paid);
    };
    bill(s.ana, At(1, 0, 0), 100.00, 1);
    bill(s.ana, At(31, 23, 59, 30), 20.50, 0);
    bill(s.ana, At(31, 23, 59, 59, 400), 1.00, 0);
    bill(s.ana, QDateTime(QDate(2026, 4, 1), QTime(0, 0)), 1000.00, 0);
    bill(s.marko, At(15, 12, 0), 40.00, 1);
    bill(s.ivan, QDateTime(QDate(2026, 2, 28), QTime(9, 0)), 70.00, 1);
    return s;
}

}  // namespace

class TestSalaryStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    void salaryLists() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        AddStaff(*baze);
        SalaryStore store(*baze);
        RecordSetModel model;
        // Fixed salaries list every fixed-pay employee with plata as the amount, including the
        // administrator already in the station database.
        store.LoadFixedSalaries(model);
        // The delivered administrator is paid fixed too (0).
        QStringList fixed = Rows(model);
        QCOMPARE(fixed.size(), 3);
        // The administrator's row comes last. Only its 0.00 amount is checked, not its name.
        QVERIFY(fixed.takeLast().endsWith(QStringLiteral("|0.00")));
        QCOMPARE(fixed, (QStringList{"Marko Ilic|1500.00", "Zora Bel|900.00"}));
        // Ana's March: 100 + 20.50 + 1.00 (the last second whole), 10 % of it; Ivan has
        // no bill in March and is missing, not listed with 0.
        store.LoadPercentageSalaries(model, Days(1, 31));
        // Unpaid bills count toward the percentage: 121.50 at 10 % is 12.15.
        QCOMPARE(Rows(model), QStringList{"Ana Horvat|12.15"});
        // Sales list each employee with bills in the period, whatever the pay type: Ana 121.50 and
        // Marko 40.00.
        store.LoadSales(model, Days(1, 31));
        QCOMPARE(Rows(model), (QStringList{"Ana Horvat|121.50", "Marko Ilic|40.00"}));
        // The period from the 2nd to the 30th drops Ana's bills on the 1st and the 31st, leaving
        // only Marko's.
        store.LoadSales(model, Days(2, 30));
        QCOMPARE(Rows(model), QStringList{"Marko Ilic|40.00"});
    }

    void sameNameIsOneRow() {
        // A second "Ana Horvat" at 10 % with 10.00 in March joins Ana's row: the lists
        // group by name.
        test::TestDatabase db;
        auto baze = db.OpenStation();
        AddStaff(*baze);
        const int twin =
            RecordWriter(*baze).Insert(QStringLiteral("employees"), QStringLiteral("id"),
                                       {{QStringLiteral("first_name"), QStringLiteral("Ana")},
                                        {QStringLiteral("last_name"), QStringLiteral("Horvat")},
                                        {QStringLiteral("username"), QStringLiteral("ana2")},
                                        {QStringLiteral("plata"), 10},
                                        {QStringLiteral("procenat"), 1},
                                        {QStringLiteral("random"), 1}});
        test::AddBill(*baze, test::AddTable(*baze, QStringLiteral("T2")), twin, At(10, 9, 0),
                      {{test::AddMenuItem(*baze, QStringLiteral("M2"), 1,
                                          test::AddCategory(*baze, QStringLiteral("G2"))),
                        {1.0, 10.00}}});
        SalaryStore store(*baze);
        RecordSetModel model;
        store.LoadPercentageSalaries(model, Days(1, 31));
        // The twin's 10.00 is added to Ana's sales: 131.50 at 10 % gives 13.15.
        QCOMPARE(Rows(model), QStringList{"Ana Horvat|13.15"});
        store.LoadSales(model, Days(1, 31));
        QCOMPARE(Rows(model), (QStringList{"Ana Horvat|131.50", "Marko Ilic|40.00"}));
    }

    // Ana is paid 200 for 1 to 15 March and 50.25 for the 20th, and Marko 1500 for the whole
    // month. Rows come grouped by name, with Ana's later-starting payment first. In a period
    // starting on the 2nd, both payments starting on the 1st are left out, although Ana's 200 ends
    // inside it.
    void payments_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("onlyAna");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("all of March") << 1 << 31 << false
                                      << QStringList{"Ana Horvat|2026-03-20|2026-03-20|50.25",
                                                     "Ana Horvat|2026-03-01|2026-03-15|200.00",
                                                     "Marko Ilic|2026-03-01|2026-03-31|1500.00"};
        QTest::newRow("one employee") << 1 << 31 << true
                                      << QStringList{"Ana Horvat|2026-03-20|2026-03-20|50.25",
                                                     "Ana Horvat|2026-03-01|2026-03-15|200.00"};
        QTest::newRow("same day from and to")
            << 20 << 20 << false << QStringList{"Ana Horvat|2026-03-20|2026-03-20|50.25"};
        QTest::newRow("period partly outside")
            << 2 << 31 << false << QStringList{"Ana Horvat|2026-03-20|2026-03-20|50.25"};
    }
    void payments() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, onlyAna);
        QFETCH(QStringList, rows);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const Staff s = AddStaff(*baze);
        SalaryStore store(*baze);
        const QDate d1(2026, 3, 1);
        // Judging by the stored columns read back below, the arguments run employee, amount, end
        // date, start date, and the employee who records the payment: d1 lands in date_from and
        // Marko in kreiraoId.
        const int id = store.AddPayment(s.ana, 200, QDate(2026, 3, 15), d1, s.marko);
        store.AddPayment(s.marko, 1500, QDate(2026, 3, 31), d1, s.marko);
        // The amount goes through ParseAmount, the path a typed value takes, before being stored.
        store.AddPayment(s.ana, store.ParseAmount(QStringLiteral("50.25")), QDate(2026, 3, 20),
                         QDate(2026, 3, 20), s.zora);
        // Stored at 09:00 of both dates, with who recorded it.
        ScratchQuery q(*baze,
                       QStringLiteral("SELECT date_from, date_to, kreiraoId, f_employee_id "
                                      "FROM payments WHERE id = :id"),
                       {{QStringLiteral(":id"), id}});
        q.Exec();
        QVERIFY(q.Next());
        QCOMPARE(SqlValue::ToDateTime(q.Value(0)), QDateTime(d1, QTime(9, 0)));
        QCOMPARE(SqlValue::ToDateTime(q.Value(1)), QDateTime(QDate(2026, 3, 15), QTime(9, 0)));
        QCOMPARE(q.Value(2).toInt(), s.marko);
        QCOMPARE(q.Value(3).toInt(), s.ana);
        RecordSetModel model;
        // NO_ID lists payments of all employees.
        store.LoadPayments(model, onlyAna ? s.ana : NO_ID, Days(from, to));
        QStringList shown;
        for (int r = 0; r < model.rowCount(); ++r) {
            shown << QStringList{model.Value(r, QStringLiteral("imeRadnika")).toString(),
                                 SqlValue::ToDateTime(model.Value(r, QStringLiteral("date_from")))
                                     .date()
                                     .toString(Qt::ISODate),
                                 SqlValue::ToDateTime(model.Value(r, QStringLiteral("date_to")))
                                     .date()
                                     .toString(Qt::ISODate),
                                 Money::FromDouble(
                                     model.Value(r, QStringLiteral("ammount")).toDouble())
                                     .Format(QStringLiteral("0.00"))}
                         .join(QLatin1Char('|'));
        }
        QCOMPARE(shown, rows);
    }

    void refusedAmounts_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-5";
        QTest::newRow("not a number") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("infinite") << "inf";
        QTest::newRow("nan") << "nan";
        QTest::newRow("too large") << "1e999";
    }
    // ParseAmount throws a UserError carrying kBadAmountLine for every row of the data table:
    // zero, negative, not a number, empty, infinite, NaN, and 1e999, which overflows a double.
    void refusedAmounts() {
        QFETCH(QString, text);
        test::TestDatabase db;
        auto baze = db.OpenStation();
        SalaryStore store(*baze);
        try {
            store.ParseAmount(text);
            QFAIL("the amount was taken");
        } catch (const UserError& e) {
            QCOMPARE(e.Line(), SalaryStore::kBadAmountLine);
        }
    }

    void addPaymentRefusesWhatIsNotAnAmount() {
        test::TestDatabase db;
        auto baze = db.OpenStation();
        const Staff s = AddStaff(*baze);
        SalaryStore store(*baze);
        // AddPayment refuses the same kinds of values when given directly as a double, and the
        // count check below shows no payment row was written.
        for (const double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()}) {
            QVERIFY_THROWS_EXCEPTION(UserError, store.AddPayment(s.ana, bad, QDate(2026, 3, 2),
                                                                 QDate(2026, 3, 1), s.ana));
        }
        QCOMPARE(test::CountOf(*baze, QStringLiteral("SELECT count(*) FROM payments")), 0);
        // Blanks around a valid number are accepted.
        QCOMPARE(store.ParseAmount(QStringLiteral(" 12.5 ")), 12.5);
    }
};

QTEST_GUILESS_MAIN(TestSalaryStore)
#include "tst_SalaryStore.moc"
