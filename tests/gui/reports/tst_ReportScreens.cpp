// corvena-test: database
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "core/db/ChangeStamps.h"
#include "core/db/RecordSetModel.h"
#include "core/db/RecordWriter.h"
#include "core/db/ScratchQuery.h"
#include "core/db/SqlValue.h"
#include "core/db/Tbaze.h"
#include "core/station/StationContext.h"
#include "gui/catalogue/TfPopUp.h"
#include "gui/main/ScreenTable.h"
#include "gui/main/TfMainMenu.h"
#include "gui/reports/ExportFileChooser.h"
#include "gui/reports/ExportMenu.h"
#include "gui/reports/PrintedBillsScreen.h"
#include "gui/reports/SalariesScreen.h"
#include "gui/reports/SoldItemsScreen.h"
#include "gui/reports/TakingsScreen.h"
#include "gui/reports/TfExportData.h"
#include "gui/shell/BarChartView.h"
#include "gui/staff/LoginScreen.h"
#include "support/BarFixture.h"
#include "support/ChartPixels.h"
#include "support/GuardedTestMain.h"
#include "support/Named.h"
#include "support/StationFixture.h"

using namespace corvena;

namespace {

// Clears the field and then inserts the text, so it replaces anything already there.
void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    edit->insert(text);
}

void LogInAdmin(test::StationFixture& station) {
    LoginScreen* login = station.Window().Screens().Login();
    Type(test::Named<QLineEdit>(login, QStringLiteral("edLoginUserName")), QStringLiteral("admin"));
    Type(test::Named<QLineEdit>(login, QStringLiteral("edLoginPassword")), QStringLiteral("admin"));
    QTest::mouseClick(test::Named<QPushButton>(login, QStringLiteral("btnLogin")), Qt::LeftButton);
}

// Inserts an employee and returns the new id. The username is the lower-cased first name and the
// password is always x.
int AddPerson(const Tbaze& baze, const QString& first, const QString& last, double plata,
              int procenat) {
    return RecordWriter(baze).Insert(QStringLiteral("employees"), QStringLiteral("id"),
                                     {{QStringLiteral("first_name"), first},
                                      {QStringLiteral("last_name"), last},
                                      {QStringLiteral("username"), first.toLower()},
                                      {QStringLiteral("password"), QStringLiteral("x")},
                                      {QStringLiteral("plata"), plata},
                                      {QStringLiteral("procenat"), procenat},
                                      {QStringLiteral("random"), 1}});
}

// A small history around the default period (yesterday 06:00 to today 23:59:59).
struct History {
    int ana = 0;
    int marko = 0;
    int leaf = 0;
    int teaBill = 0;
};

// Ana has two bills in the period, one paid and one unpaid, and one bill before it; Marko has one
// unpaid bill from today. The tea recipe uses Leaf, whose stock starts at 10.
History AddHistory(const Tbaze& baze) {
    History h;
    h.ana = AddPerson(baze, QStringLiteral("Ana"), QStringLiteral("Horvat"), 10, 1);
    h.marko = AddPerson(baze, QStringLiteral("Marko"), QStringLiteral("Ilic"), 1500, 0);
    const int table = test::AddTable(baze, QStringLiteral("T1"));
    const int drinks = test::AddCategory(baze, QStringLiteral("Drinks"));
    const int food = test::AddCategory(baze, QStringLiteral("Food"));
    const int tea = test::AddMenuItem(baze, QStringLiteral("Tea"), 2.00, drinks);
    const int beer = test::AddMenuItem(baze, QStringLiteral("Beer"), 4.00, drinks);
    const int cake = test::AddMenuItem(baze, QStringLiteral("Cake"), 3.50, food);
    h.leaf = test::AddWarehouseItem(baze, QStringLiteral("Leaf"), 10);
    test::AddRecipe(baze, tea, h.leaf, 0.5);
    const QDate today = QDate::currentDate();
    const QDate yesterday = today.addDays(-1);
    // Each line is an item id with its quantity and price. After the bill is added, printCounter
    // is set to prints and printedDate to the bill's own time.
    const auto bill = [&](int emp, const QDateTime& when,
                          const QList<QPair<int, QPair<double, double>>>& lines, int paid,
                          int prints) {
        const int id = test::AddBill(baze, table, emp, when, lines, paid);
        ScratchQuery(baze,
                     QStringLiteral("UPDATE bill SET printCounter = :c, printedDate = :d WHERE "
                                    "bill_id = :id"),
                     {{QStringLiteral(":c"), prints},
                      {QStringLiteral(":d"), SqlValue::FromDateTime(when)},
                      {QStringLiteral(":id"), id}})
            .Exec();
        return id;
    };
    // Yesterday at 05:59 falls one minute before the period starts; its 10 beers at 4.00 make
    // 40.00 that no total below includes.
    bill(h.ana, QDateTime(yesterday, QTime(5, 59)), {{beer, {10.0, 4.00}}}, 1, 0);
    // Two teas at 2.00 make 4.00, unpaid and printed twice; its id is kept for the printed bills
    // test.
    h.teaBill = bill(h.ana, QDateTime(yesterday, QTime(6, 0)), {{tea, {2.0, 2.00}}}, 0, 2);
    bill(h.ana, QDateTime(yesterday, QTime(9, 0)), {{cake, {1.0, 3.50}}}, 1, 0);
    // 2 × 1.80 + 3 × 4.00 = 3.60 + 12.00 = 15.60, unpaid and printed once.
    bill(h.marko, QDateTime(today, QTime(0, 30)), {{tea, {2.0, 1.80}}, {beer, {3.0, 4.00}}}, 0, 1);
    // The station's selection boxes follow the change stamps.
    baze.TouchChangeStamp(ChangeStamps::kEmployees);
    baze.TouchChangeStamp(ChangeStamps::kCategories);
    return h;
}

// Collects a column's display texts from the grid's model, top to bottom.
QStringList Column(const QTableView* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        texts << grid->model()->index(r, column).data().toString();
    }
    return texts;
}

template <typename T>
T* Open(test::StationFixture& station, const char* button, Screen screen) {
    QTest::mouseClick(test::Named<QToolButton>(&station.Window(), QString::fromLatin1(button)),
                      Qt::LeftButton);
    // qobject_cast gives nullptr when the panel is not of type T, which is why callers check
    // screen before using it.
    auto* shown = qobject_cast<T*>(station.Window().Screens().Panel(screen));
    return shown;
}

}  // namespace

class TestReportScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }
    // Resets the chooser after each test, so no later test calls a lambda that captures a finished
    // test's locals.
    void cleanup() { ExportFileChooser::Install({}); }

    void takings() {
        test::StationFixture station;
        AddHistory(*station.Context().Baze());
        LogInAdmin(station);
        auto* screen = Open<TakingsScreen>(station, "btnMenuZarada", Screen::Takings);
        QVERIFY(screen && screen->isVisible());
        auto* grid = test::Named<QTableView>(screen, QStringLiteral("gridPregledPazara"));
        auto* total = test::Named<QLabel>(screen, QStringLiteral("labPazarTotal"));
        // By day: the 05:59 bill lies before the period.
        QCOMPARE(Column(grid, 0), (QStringList{"Marko Ilic", "Ana Horvat"}));
        QCOMPARE(Column(grid, 2), (QStringList{"15.60", "7.50"}));
        QCOMPARE(total->text(), QStringLiteral("23.10"));
        test::Named<QRadioButton>(screen, QStringLiteral("rbPregledPazaraNeplaceni"))->click();
        // Unpaid only: Ana keeps just the 4.00 tea bill, and 15.60 + 4.00 = 19.60.
        QTRY_COMPARE(Column(grid, 2), (QStringList{"15.60", "4.00"}));
        QCOMPARE(total->text(), QStringLiteral("19.60"));
        test::Named<QRadioButton>(screen, QStringLiteral("rbPregledPazaraSvi"))->click();
        auto* time = test::Named<QCheckBox>(screen, QStringLiteral("checkPregledPazaraTime"));
        auto* toTime = test::Named<QTimeEdit>(screen, QStringLiteral("calPregledPazaraDoTime"));
        QVERIFY(!toTime->isEnabled());
        time->click();
        QVERIFY(toTime->isEnabled());
        test::Named<QCheckBox>(screen, QStringLiteral("checkPregledPazaraRacuni"))->click();
        // Bill by bill, the three bills inside the period give three rows, still totalling 23.10.
        QTRY_COMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(total->text(), QStringLiteral("23.10"));
        // Bill by bill, Ana's two bills of the day share a label and still show two bars,
        // each in a colour of its own.
        auto* chartButton =
            test::Named<QPushButton>(screen, QStringLiteral("btnPregledPazaraChart"));
        auto* chart = test::Named<BarChartView>(screen, QStringLiteral("chartPregledPazara"));
        chartButton->click();
        QVERIFY(chart->isVisible());
        QVERIFY(!grid->isVisible());
        // The chart takes the three rows of the grid and shows the chart in place of the grid.
        QCOMPARE(chart->Count(), 3);
        QCOMPARE(chart->Label(1), chart->Label(2));
        QCOMPARE(test::PaintedBars(chart), 3);
        QVERIFY(BarChartView::ColorOf(1) != BarChartView::ColorOf(2));
        QVERIFY(test::BlankAbovePlot(chart));  // no title, no legend
        chartButton->click();
        QVERIFY(grid->isVisible());
        QVERIFY(!chart->isVisible());
        // The time box: the "from" time now counts, 09:00 leaves one of Ana's bills out.
        test::Named<QTimeEdit>(screen, QStringLiteral("calPregledPazaraOdTime"))
            ->setTime(QTime(8, 0));
        // From 08:00 yesterday, the 06:00 tea bill drops out, leaving the cake at 3.50 and Marko
        // at 15.60, so 3.50 + 15.60 = 19.10.
        QTRY_COMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(total->text(), QStringLiteral("19.10"));
        // The chart is built again for the rows now listed, one bar per row.
        chartButton->click();
        QCOMPARE(chart->Count(), grid->model()->rowCount());
        // The second bar is the 3.50 cake bill.
        QCOMPARE(chart->Value(1), 3.5);
        QCOMPARE(test::PaintedBars(chart), 2);
        chartButton->click();
        QVERIFY(grid->isVisible());
        QVERIFY(!chart->isVisible());
    }

    void soldItems() {
        test::StationFixture station;
        AddHistory(*station.Context().Baze());
        LogInAdmin(station);
        auto* screen = Open<SoldItemsScreen>(station, "btnMenuProdato", Screen::Sold);
        QVERIFY(screen && screen->isVisible());
        auto* grid = test::Named<QTableView>(screen, QStringLiteral("gridProdato"));
        auto* sort = test::Named<QComboBox>(screen, QStringLiteral("cbProdatoSortBy"));
        auto* waiters = test::Named<QCheckBox>(screen, QStringLiteral("checkProdatoKonobari"));
        QCOMPARE(sort->count(), 4);
        QCOMPARE(sort->currentIndex(), 0);
        QVERIFY(grid->isColumnHidden(3));
        // Sold in the period: beer 3 × 4.00 = 12.00, tea 4.00 + 3.60 = 7.60 and cake 3.50, which
        // add up to 23.10.
        QCOMPARE(Column(grid, 0), (QStringList{"Beer", "Tea", "Cake"}));
        QCOMPARE(test::Named<QLabel>(screen, QStringLiteral("labProdatoTotal"))->text(),
                 QStringLiteral("23.10"));
        const QList<QStringList> orders = {
            {"Beer", "Cake", "Tea"}, {"Tea", "Beer", "Cake"}, {"Beer", "Tea", "Cake"}};
        for (int i = 1; i <= 3; ++i) {
            sort->setCurrentIndex(i);
            QTRY_COMPARE(Column(grid, 0), orders.at(i - 1));
        }
        // Checking the waiter box adds a fifth sort entry, enables the waiter choice and, with
        // that sort, splits rows per waiter: Ana's tea and cake, and Marko's beer and tea.
        waiters->click();
        QCOMPARE(sort->count(), 5);
        QVERIFY(test::Named<QComboBox>(screen, QStringLiteral("cbProdatoKonobar"))->isEnabled());
        sort->setCurrentIndex(4);
        QTRY_COMPARE(Column(grid, 0), (QStringList{"Tea", "Cake", "Beer", "Tea"}));
        QVERIFY(!grid->isColumnHidden(3));
        QCOMPARE(Column(grid, 3),
                 (QStringList{"Ana Horvat", "Ana Horvat", "Marko Ilic", "Marko Ilic"}));
        // Unchecking while the waiter sort is chosen leaves no sort chosen.
        waiters->click();
        QCOMPARE(sort->count(), 4);
        QCOMPARE(sort->currentIndex(), -1);
        QTRY_VERIFY(grid->isColumnHidden(3));
        // With no sort chosen the order is not fixed, so the names are sorted before they are
        // compared.
        QStringList items = Column(grid, 0);
        items.sort();
        QCOMPARE(items, (QStringList{"Beer", "Cake", "Tea"}));
    }

    void printedBillsFilterAndDelete() {
        test::StationFixture station;
        const History h = AddHistory(*station.Context().Baze());
        LogInAdmin(station);
        auto* screen =
            Open<PrintedBillsScreen>(station, "btnMenuSpisakRacunaPrint", Screen::PrintedBills);
        QVERIFY(screen && screen->isVisible());
        auto* grid = test::Named<QTableView>(screen, QStringLiteral("gridPrintRacun"));
        // Print counters of the three bills in the period; the 05:59 bill is not listed.
        QCOMPARE(Column(grid, 3), (QStringList{"2", "1", "0"}));
        auto* spin = test::Named<QSpinBox>(screen, QStringLiteral("edPrintPlata"));
        QVERIFY(!spin->isEnabled());
        // The box is set to 0 while disabled, but after the check box enables it, it shows 1, and
        // the bill printed 0 times leaves the list.
        spin->setValue(0);
        test::Named<QCheckBox>(screen, QStringLiteral("checkPrintBill"))->click();
        QVERIFY(spin->isEnabled());
        QTRY_COMPARE(spin->value(), 1);
        QCOMPARE(Column(grid, 3), (QStringList{"2", "1"}));
        spin->setValue(2);
        QTRY_COMPARE(Column(grid, 3), QStringList{"2"});
        QCOMPARE(Column(grid, 0), QStringList{QString::number(h.teaBill)});
        // A click shows the bill's text in the order view.
        QString shown;
        // The zero timer runs once the click's modal dialog is running its event loop. It reads
        // the order text and closes the dialog so that mouseClick returns. With no modal dialog it
        // does nothing, shown stays empty, and the checks below fail.
        QTimer::singleShot(0, [&] {
            auto* popUp = qobject_cast<TfPopUp*>(QApplication::activeModalWidget());
            if (popUp == nullptr) {
                return;
            }
            shown = test::Named<QPlainTextEdit>(popUp, QStringLiteral("memoTura"))->toPlainText();
            test::Named<QPushButton>(popUp, QStringLiteral("btnPrikaziTuruClose"))->click();
        });
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY2(shown.contains(QStringLiteral("Tea")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("2.00")), qPrintable(shown));
        // Deleting the bill of 2 teas (0.5 leaf each) returns 1 leaf.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // The confirmation question is answered yes before the delete is pressed.
        station.prompts->answer = true;
        test::Named<QPushButton>(screen, QStringLiteral("btnDeleteRacun"))->click();
        QCOMPARE(grid->model()->rowCount(), 0);
        // Deleting two teas at 0.5 leaf each returns 1 leaf, and 10 + 1 = 11.
        QCOMPARE(test::StockOf(*station.Context().Baze(), h.leaf), 11.0);
    }

    void salaries() {
        test::StationFixture station;
        const History h = AddHistory(*station.Context().Baze());
        LogInAdmin(station);
        auto* screen = Open<SalariesScreen>(station, "btnMenuPlata", Screen::Salaries);
        QVERIFY(screen && screen->isVisible());
        QVERIFY(test::Named<QRadioButton>(screen, QStringLiteral("rbPlataList"))->isChecked());
        auto* right = test::Named<QTableView>(screen, QStringLiteral("gridPlataList"));
        // In list mode Marko, with plata 1500 and procenat 0, is listed and Ana is not.
        QVERIFY(Column(right, 0).contains(QStringLiteral("Marko Ilic")));
        QVERIFY(!Column(right, 0).contains(QStringLiteral("Ana Horvat")));
        auto* combo = test::Named<QComboBox>(screen, QStringLiteral("cbPlataRadnik"));
        auto* amount = test::Named<QLineEdit>(screen, QStringLiteral("edPlataIznos"));
        auto* save = test::Named<QPushButton>(screen, QStringLiteral("btnPlataSave"));
        QCOMPARE(amount->text(), QStringLiteral("0"));
        Type(amount, QStringLiteral("100"));
        // Saving with no employee chosen gives error text 155.
        save->click();
        QCOMPARE(station.prompts->errors.value(0), station.Context().Line(155));
        combo->setCurrentIndex(combo->findData(h.ana));
        for (const QString& bad :
             {QStringLiteral("inf"), QStringLiteral("0"), QStringLiteral("x")}) {
            // Errors are cleared each round, so value(0) is this round's message; inf, 0 and x all
            // give text 161.
            station.prompts->errors.clear();
            Type(amount, bad);
            save->click();
            QCOMPARE(station.prompts->errors.value(0), station.Context().Line(161));
        }
        Type(amount, QStringLiteral("12.5"));
        save->click();
        // A saved payment resets the amount field to 0 and adds 12.50 for Ana to the left grid.
        QCOMPARE(amount->text(), QStringLiteral("0"));
        auto* left = test::Named<QTableView>(screen, QStringLiteral("gridZadnjaPlata"));
        QCOMPARE(Column(left, 0), QStringList{"Ana Horvat"});
        QCOMPARE(Column(left, 3), QStringList{"12.50"});
        test::Named<QRadioButton>(screen, QStringLiteral("rbPlataProdaja"))->click();
        QTRY_VERIFY(Column(right, 0).contains(QStringLiteral("Ana Horvat")));
        QVERIFY(!test::Named<QWidget>(screen, QStringLiteral("Label54"))->isVisible());
    }

    void everyExportButtonInEveryFormat() {
        test::StationFixture station;
        AddHistory(*station.Context().Baze());
        LogInAdmin(station);
        QTemporaryDir dir;
        QString proposed;
        // The chooser records the path it was offered and answers with the same file name inside
        // the temporary folder.
        ExportFileChooser::Install([&](const QString& p, const QString&) {
            proposed = p;
            return dir.filePath(QFileInfo(p).fileName());
        });
        struct Button {
            const char* open;
            Screen screen;
            const char* button;
            const char* file;
            const char* element;
            const char* via = nullptr;  // a button of the opened screen that leads on
        };
        const Button buttons[] = {
            {"btnMenuEmployee", Screen::Employees, "btnExportEmployee", "employeesList",
             "employee"},
            {"btnMenuWorkTime", Screen::WorkTime, "btnExportWorkTime", "workTimeList", "work_time"},
            {"btnMenuZarada", Screen::Takings, "btnExportPregledPazara", "profitList", "profit"},
            {"btnMenuProdato", Screen::Sold, "btnExportProdato", "soldItemsList", "sold"},
            {"btnMenuPlata", Screen::Salaries, "btnExportPlataLeft", "paymentsList", "payments"},
            {"btnMenuPlata", Screen::Salaries, "btnExportPlataRight", "paymentsList", "payments"},
            {"btnMenuSpisakRacunaPrint", Screen::PrintedBills, "btnExportPrintRacun", "billsList",
             "bill"},
            {"btnMenuMenu", Screen::MenuItems, "btnExportMenu", "menuItemsList", "menu"},
            {"btnMenuSTanjeMagacina", Screen::Stock, "btnExportStanjeMagacina", "storageItemsList",
             "storage"},
            {"btnMenuSTanjeMagacina", Screen::Warehouse, "btnExportUnosUMagacin", "storageList",
             "storage", "btnStanjeUnesiUMagacin"},
            {"btnMenuSTanjeMagacina", Screen::Warehouse, "btnExportpregledMagacina", "storageList",
             "storage", "btnStanjeUnesiUMagacin"},
        };
        for (const Button& b : buttons) {
            QTest::mouseClick(
                test::Named<QToolButton>(&station.Window(), QString::fromLatin1(b.open)),
                Qt::LeftButton);
            if (b.via != nullptr) {
                test::Named<QPushButton>(&station.Window(), QString::fromLatin1(b.via))->click();
            }
            StationScreen* screen = station.Window().Screens().Panel(b.screen);
            QVERIFY(screen->isVisible());
            auto* button = test::Named<QPushButton>(screen, QString::fromLatin1(b.button));
            const QString file = QString::fromLatin1(b.file);
            for (const char* action : {"ExportasXMLComponent", "ExportasHTML",
                                       "ExportasRTFfileComponent", "ExportasXLS1"}) {
                button->click();
                QMenu* menu = test::Named<QMenu>(&station.Window(), QStringLiteral("menuExport"));
                QTRY_VERIFY(menu->isVisible());
                // Only the menu's appearance is checked; it is then hidden and the entry is
                // triggered directly.
                menu->hide();
                QAction* entry = menu->findChild<QAction*>(QString::fromLatin1(action));
                QVERIFY(entry);
                // XMLComponent maps to .xml, HTML to .html and XLS1 to .xls; any other action gets
                // .rtf.
                const QString ext =
                    QString::fromLatin1(action) == QLatin1String("ExportasXMLComponent")
                        ? QStringLiteral(".xml")
                    : QString::fromLatin1(action) == QLatin1String("ExportasHTML")
                        ? QStringLiteral(".html")
                    : QString::fromLatin1(action) == QLatin1String("ExportasXLS1")
                        ? QStringLiteral(".xls")
                        : QStringLiteral(".rtf");
                const QString path = dir.filePath(file + ext);
                // The old file is removed so the exists check below sees only what this round
                // wrote.
                QFile::remove(path);
                // XML is written without a dialog. The other formats open TfExportData as a modal
                // dialog, which the queued lambda fills in and saves.
                if (ext != QLatin1String(".xml")) {
                    QTimer::singleShot(0, [&] {
                        auto* dialog =
                            qobject_cast<TfExportData*>(QApplication::activeModalWidget());
                        if (dialog == nullptr) {
                            return;
                        }
                        // The dialog starts with an empty header and proposes the file name in the
                        // home folder.
                        QCOMPARE(test::Named<QLineEdit>(dialog, QStringLiteral("edHeader"))->text(),
                                 QString());
                        QCOMPARE(
                            test::Named<QLineEdit>(dialog, QStringLiteral("edFilename"))->text(),
                            QDir::home().filePath(file + ext));
                        // Without a file name Save stays open with line 253.
                        auto* name = test::Named<QLineEdit>(dialog, QStringLiteral("edFilename"));
                        name->clear();
                        test::Named<QPushButton>(dialog, QStringLiteral("btnSave"))->click();
                        QVERIFY(dialog->isVisible());
                        QCOMPARE(test::Named<QLabel>(dialog, QStringLiteral("labelError"))->text(),
                                 station.Context().Line(TfExportData::kNoFileLine));
                        name->setText(QDir::home().filePath(file + ext));
                        test::Named<QLineEdit>(dialog, QStringLiteral("edHeader"))
                            ->setText(QStringLiteral("Title & co"));
                        // btnTraziFajl is pressed before Save, and the file is then expected in
                        // the temporary folder, not at the home path typed above.
                        test::Named<QPushButton>(dialog, QStringLiteral("btnTraziFajl"))->click();
                        test::Named<QPushButton>(dialog, QStringLiteral("btnSave"))->click();
                    });
                }
                entry->trigger();
                QVERIFY2(QFile::exists(path),
                         qPrintable(path + QStringLiteral(" proposed ") + proposed +
                                    station.prompts->errors.join(QLatin1Char('\n'))));
                QFile f(path);
                QVERIFY(f.open(QIODevice::ReadOnly));
                const QByteArray bytes = f.readAll();
                if (ext == QLatin1String(".xml")) {
                    // For XML, the chooser was offered the home path, and the data's root element
                    // is named after the button's element.
                    QCOMPARE(proposed, QDir::home().filePath(file + ext));
                    QVERIFY(bytes.contains("<" + QByteArray(b.element) + "_Data>"));
                } else if (ext != QLatin1String(".rtf")) {
                    // The header may be written raw or HTML-escaped; RTF output is not searched
                    // for it.
                    QVERIFY(bytes.contains("Title & co") || bytes.contains("Title &amp; co"));
                }
            }
        }
        // The goods-received screen knows which of its two buttons was pressed last.
        QCOMPARE(ExportMenu::Of(station.Context(), &station.Window()).LastTag(), 1);
    }
};

CORVENA_GUARDED_TEST_MAIN(TestReportScreens)
#include "tst_ReportScreens.moc"
