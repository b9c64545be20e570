// corvena-test: database
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "core/bills/BillTemplateStore.h"
#include "core/bills/FirmDataStore.h"
#include "core/bills/PrinterListStore.h"
#include "core/common/Clock.h"
#include "core/common/NoId.h"
#include "core/staff/LoggedInUsers.h"
#include "gui/admin/AdministrationScreen.h"
#include "gui/main/TopMenus.h"
#include "support/GuardedTestMain.h"
#include "support/Named.h"
#include "support/StationFixture.h"

using namespace corvena;
using test::Named;

namespace {

// Builds the station's init file as key=value lines; only the vat value varies, and
// taxEntriesOnlyWithTaxPlaceholders shows that an empty value leaves the tax placeholders out of
// the menus while "1" adds them.
QByteArray InitFile(const QString& vatPlaceholders) {
    return QStringLiteral(
               "name=Bar\nformat=#,##0.00\nnet=disabled\nfolder=\nhost=\nport=99\nprint=\n"
               "log=\nstock=enabled\nrouting=enabled\nedition=\nvat=%1\npercent=\nunused=\n"
               "width=90\nheight=30\nalign=left\nfont=Courier new\nsize=10\n")
        .arg(vatPlaceholders)
        .toUtf8();
}

// The administration screen of a station, opened by the administrator.
struct Admin {
    // Starts the fixture from that init file and turns on admin mode before any menu is triggered,
    // as every test here needs.
    explicit Admin(const QString& vat = {}) : station(InitFile(vat)) {
        station.Context().Users().SetAdminMode(true);
    }
    // Fires the top menu item with that object name and returns the administration screen;
    // "Izgledracuna1" lands on the page "TabSheet1", as the first test checks.
    AdministrationScreen* Open(const char* menuItem) {
        station.Window().Menus()->Item(QString::fromLatin1(menuItem))->trigger();
        return station.Window().Screens().Administration();
    }
    template <typename T>
    T* W(const char* name) {
        // Fetches the screen again on each call and looks up the typed child by object name, so
        // lookups made after Open find the widgets it brought up.
        return Named<T>(station.Window().Screens().Administration(), QString::fromLatin1(name));
    }
    // Tests leave a page or come back to one by setting the current index on these tabs.
    QTabWidget* Pages() { return W<QTabWidget>("PageControl1"); }
    QAction* Action(const char* name) {
        // Placeholder actions such as "popupBody_AMOUNT" are looked up with findChild by object
        // name, which returns null when no such action exists.
        return station.Window().Screens().Administration()->findChild<QAction*>(
            QString::fromLatin1(name));
    }
    test::StationFixture station;
};

}  // namespace

class tst_BillLayoutPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The database check runs once, before the first test of the class.
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }
    // Two tests fix the clock, so it is reset after each test to keep later tests off a frozen
    // time.
    void cleanup() { Clock::Reset(); }

    void editInsertPreviewLeaveSaveReload() {
        Admin a;
        // The fixed time shows in the last-change label as month/day/year and a 24-hour time, here
        // "12/14/2026, 21:40".
        Clock::SetFixed(QDateTime(QDate(2026, 12, 14), QTime(21, 40)));
        a.Open("Izgledracuna1");
        QCOMPARE(a.Pages()->currentWidget()->objectName(), QStringLiteral("TabSheet1"));
        auto* header = a.W<QPlainTextEdit>("memoHeader");
        auto* body = a.W<QPlainTextEdit>("memoBody");
        auto* footer = a.W<QPlainTextEdit>("memoFooter");
        auto* look = a.W<QPlainTextEdit>("memoBillLook");
        auto* width = a.W<QSpinBox>("edBillStavkaDuzina");
        // A fresh station shows the built-in body with an item width of 15, and its preview is
        // filled with sample items such as "Coca cola".
        QCOMPARE(body->toPlainText(), BillTemplate::BuiltIn().body);
        QCOMPARE(width->value(), 15);
        QCOMPARE(a.W<QLabel>("labelZadnaIzmenaRacuna")->text(),
                 QStringLiteral("12/14/2026, 21:40"));
        QVERIFY(look->toPlainText().contains(QStringLiteral("Coca cola")));

        // Edits are the station's working copy at once and show in the preview.
        header->setPlainText(QStringLiteral("Bill "));
        // No save happens here, yet Context().BillLayout() changes at once.
        body->setPlainText(QStringLiteral("|@NAME@|"));
        footer->setPlainText(QStringLiteral("Sum "));
        width->setValue(5);
        QCOMPARE(a.station.Context().BillLayout().body, QStringLiteral("|@NAME@|"));
        QCOMPARE(a.station.Context().BillLayout().itemWidth, 5);
        // With width 5 each @NAME@ is fitted to 5 characters: "Smirn" is cut short and "Pils " is
        // padded with one space.
        QVERIFY2(look->toPlainText().contains(QStringLiteral("|Smirn|\n|Pils |")),
                 qPrintable(look->toPlainText()));

        // Placeholders go in at the caret of the memo they are meant for.
        header->setFocus();
        // Focus moves through the event loop, so QTRY_VERIFY waits for it; the header/footer
        // actions insert into the memo that holds focus at that moment.
        QTRY_VERIFY(header->hasFocus());
        header->moveCursor(QTextCursor::End);
        a.Action("popupHeaderFooter_BILL_ID")->trigger();
        footer->setFocus();
        QTRY_VERIFY(footer->hasFocus());
        footer->moveCursor(QTextCursor::End);
        a.Action("popupHeaderFooter_SUM")->trigger();
        // The body gets no focus step, because the popupBody actions write into the body memo.
        body->moveCursor(QTextCursor::End);
        a.Action("popupBody_AMOUNT")->trigger();
        QCOMPARE(header->toPlainText(), QStringLiteral("Bill @BILL_ID@"));
        QCOMPARE(footer->toPlainText(), QStringLiteral("Sum @SUM@"));
        QCOMPARE(body->toPlainText(), QStringLiteral("|@NAME@|@AMOUNT@"));
        // The preview replaces every placeholder, so no '@' is left in it.
        QVERIFY(!look->toPlainText().contains(QLatin1Char('@')));

        // A width below 1 previews with 10.
        width->setValue(0);
        // The spin box turns the 0 into 10, and the preview then fills the 10 characters between
        // the bars.
        QCOMPARE(width->value(), 10);
        QVERIFY(look->toPlainText().contains(QStringLiteral("|Smirnof 0.|")));

        // Leaving with edits asks; No brings the stored layout back.
        a.station.prompts->answer = false;
        // Leaving the page with edits asks question Line(163) plus "?"; the answer No restores the
        // stored built-in body in both the memo and the working copy.
        a.Pages()->setCurrentIndex(0);
        QCOMPARE(a.station.prompts->questions, QStringList{a.station.Line(163) + QLatin1Char('?')});
        QCOMPARE(body->toPlainText(), BillTemplate::BuiltIn().body);
        QCOMPARE(a.station.Context().BillLayout().body, BillTemplate::BuiltIn().body);

        // Yes saves.
        a.Pages()->setCurrentIndex(4);
        // Tab 4 is the page left above; these edits are saved when it is left with the answer Yes.
        body->setPlainText(QStringLiteral("@NAME@ @COUNT@"));
        width->setValue(7);
        a.station.prompts->answer = true;
        // The second fixed time is stored with the save and shows up again when the layout is
        // reopened.
        Clock::SetFixed(QDateTime(QDate(2026, 12, 14), QTime(22, 5)));
        a.Pages()->setCurrentIndex(0);
        // Only one new question was asked, which makes two in total.
        QCOMPARE(a.station.prompts->questions.size(), 2);
        // Reading through OtherStation shows what reached the database, not what this station
        // holds in memory.
        const BillTemplate stored = *BillTemplateStore(*a.station.OtherStation()).LoadTemplate();
        QCOMPARE(stored.body, QStringLiteral("@NAME@ @COUNT@"));
        QCOMPARE(stored.itemWidth, 7);

        // Reopening reads it back with its time; leaving without edits asks nothing.
        body->setPlainText(QStringLiteral("scratch"));
        // "scratch" is an unsaved edit made just before btnKreiranjeRacuna is clicked; after
        // returning to tab 4 the memo still shows it and the label shows the 22:05 save time.
        a.W<QPushButton>("btnKreiranjeRacuna")->click();
        a.Pages()->setCurrentIndex(4);
        QCOMPARE(body->toPlainText(), QStringLiteral("scratch"));
        QCOMPARE(a.W<QLabel>("labelZadnaIzmenaRacuna")->text(),
                 QStringLiteral("12/14/2026, 22:05"));
        a.Pages()->setCurrentIndex(0);
        // Leaving now adds no question, so the count stays at 2.
        QCOMPARE(a.station.prompts->questions.size(), 2);
    }

    // With vat off the body menu offers four placeholders and the whole-bill menu six; with vat
    // on, @PDV_TAX@ comes before @SINGLE PRICE@ and @PDV_TAX_SUM@ is added at the end.
    void taxEntriesOnlyWithTaxPlaceholders_data() {
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QStringList>("body");
        QTest::addColumn<QStringList>("whole");
        const QStringList body = {"@NAME@", "@COUNT@", "@AMOUNT@", "@SINGLE PRICE@"};
        const QStringList whole = {"@DATE@",    "@TIME@",  "@EMPLOYEE@",
                                   "@BILL_ID@", "@TABLE@", "@SUM@"};
        QTest::newRow("off") << QString() << body << whole;
        QTest::newRow("on") << QStringLiteral("1")
                            << QStringList{"@NAME@", "@COUNT@", "@AMOUNT@", "@PDV_TAX@",
                                           "@SINGLE PRICE@"}
                            << whole + QStringList{"@PDV_TAX_SUM@"};
    }

    void taxEntriesOnlyWithTaxPlaceholders() {
        QFETCH(QString, vat);
        QFETCH(QStringList, body);
        QFETCH(QStringList, whole);
        Admin a(vat);
        a.Open("Izgledracuna1");
        for (const auto& [menu, expected] :
             {std::pair{"popupBody", body}, std::pair{"popupHeaderFooter", whole}}) {
            QStringList inserted;
            // Each action's data holds the text it inserts, and the comparison is done in menu
            // order.
            for (const QAction* action : a.W<QMenu>(menu)->actions()) {
                inserted << action->data().toString();
            }
            QCOMPARE(inserted, expected);
        }
        QCOMPARE(a.W<QMenu>("popupBody")->actions().last()->text(), a.station.Line(278));
    }

    void firmDataIsSaved() {
        Admin a;
        a.Open("Firma1");
        // The firm text may span several lines; btnFirmSave stores it, and a second station reads
        // it back unchanged with no error shown.
        a.W<QPlainTextEdit>("memoAdminFirma")->setPlainText(QStringLiteral("Kafana Sloga\nMain 1"));
        a.W<QPushButton>("btnFirmSave")->click();
        QCOMPARE(FirmDataStore(*a.station.OtherStation()).LoadFirmData(),
                 QStringLiteral("Kafana Sloga\nMain 1"));
        QVERIFY(a.station.prompts->errors.isEmpty());
    }

    void printersPageKeepsDescriptionsInUpperCase() {
        Admin a;
        // The print system reports three queues, while the stored list holds KITCHEN, which
        // matches the queue "kitchen" in another case, and GONE, which matches no queue.
        a.station.printing->queues = {QStringLiteral("PDF"), QStringLiteral("Bar-1"),
                                      QStringLiteral("kitchen")};
        PrinterListStore(*a.station.Context().Baze())
            .SavePrinterList({{QStringLiteral("KITCHEN"), QStringLiteral("KUHINJA")},
                              {QStringLiteral("GONE"), QStringLiteral("OLD")}});
        // The window reloads the printer list before the page opens, so the grid is built from the
        // list just saved.
        a.station.Window().LoadPrinterList();
        a.Open("Firma1");
        a.Pages()->setCurrentIndex(6);
        auto* grid = a.W<QTableWidget>("sgPrinterList");
        // The grid has one row per queue (3), not per stored entry: GONE is dropped, names are
        // shown in upper case, and KITCHEN keeps its description KUHINJA.
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("PDF"));
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("BAR-1"));
        QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("KUHINJA"));
        // Queue names in column 0 cannot be edited; only descriptions can.
        QVERIFY(!(grid->item(0, 0)->flags() & Qt::ItemIsEditable));
        // The description " bar " is saved trimmed and in upper case as "BAR".
        grid->item(1, 1)->setText(QStringLiteral(" bar "));
        // The combos ending in 2 belong to the third row, KITCHEN: kind index 2 is saved as
        // EscPos80, and at that point the code page combo is enabled.
        a.W<QComboBox>("cbPrinterKind2")->setCurrentIndex(2);
        QVERIFY(a.W<QComboBox>("cbPrinterCodePage2")->isEnabled());
        a.W<QComboBox>("cbPrinterCodePage2")->setCurrentText(QStringLiteral("PC852"));
        // The printer choice of the menu-item screen is refilled by the save.
        auto* choice = new QComboBox(&a.station.Window());
        // The save refills any window child named cbPrinterMenu: a "-- Line(184) --" entry with
        // NO_ID first, then one entry per description in grid order, with the selection set back
        // to 0.
        choice->setObjectName(QStringLiteral("cbPrinterMenu"));
        a.W<QPushButton>("btnPrinterSave")->click();
        QVERIFY(a.station.prompts->errors.isEmpty());
        QCOMPARE(choice->count(), 4);
        QCOMPARE(choice->itemText(0),
                 QStringLiteral("-- ") + a.station.Line(184) + QStringLiteral(" --"));
        QCOMPARE(choice->itemData(0).toInt(), NO_ID);
        QCOMPARE(choice->itemText(1), QStringLiteral("PDF"));
        QCOMPARE(choice->itemText(2), QStringLiteral("BAR"));
        QCOMPARE(choice->itemText(3), QStringLiteral("KUHINJA"));
        QCOMPARE(choice->currentIndex(), 0);
        // The PDF row had no stored description and gets its queue name.
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("PDF"));
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("BAR"));
        QCOMPARE(PrinterListStore(*a.station.OtherStation()).LoadPrinters(),
                 (QList<PrinterRow>{{QStringLiteral("PDF"), QStringLiteral("PDF")},
                                    {QStringLiteral("BAR-1"), QStringLiteral("BAR")},
                                    {QStringLiteral("KITCHEN"), QStringLiteral("KUHINJA"),
                                     PrinterKind::EscPos80, QStringLiteral("PC852")}}));
        // Routing finds the queue by its name, whatever case the description was typed in.
        QCOMPARE(a.station.Context().Printers().FindPrinter(QStringLiteral("Bar"))->queue,
                 QStringLiteral("Bar-1"));
        // FindPrinter matches descriptions regardless of case: "kuhinja" finds the KITCHEN row
        // together with its saved kind.
        QCOMPARE(a.station.Context().Printers().FindPrinter(QStringLiteral("kuhinja"))->kind,
                 PrinterKind::EscPos80);
    }
};

CORVENA_GUARDED_TEST_MAIN(tst_BillLayoutPage)
#include "tst_BillLayoutPage.moc"
