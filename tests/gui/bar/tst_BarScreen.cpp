// corvena-test: database
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "core/bar/TSpisakTuraZaStoModel.h"
#include "core/bar/TStringGridTuraModel.h"
#include "core/common/NoId.h"
#include "core/common/TextFormat.h"
#include "core/db/ScratchQuery.h"
#include "core/db/TCache.h"
#include "core/staff/EmployeeStore.h"
#include "gui/bar/BarScreen.h"
#include "gui/bar/TGroupButton.h"
#include "gui/bar/TKonobarButton.h"
#include "gui/bar/TLCDLabel.h"
#include "gui/bar/TMenuItemButton.h"
#include "gui/bar/TTableButton.h"
#include "gui/catalogue/TfPopUp.h"
#include "gui/main/IconRow.h"
#include "gui/staff/LoginScreen.h"
#include "support/BarFixture.h"
#include "support/GuardedTestMain.h"
#include "support/Named.h"
#include "support/StationFixture.h"
#include "support/Waiters.h"

using namespace corvena;

namespace {

// A small restaurant in the station's database.
struct Restaurant {
    // Adds two categories and three warehouse items with stocks 1, 10 and 24. Espresso and latte
    // take 0.008 coffee per portion, latte also 0.2 milk, and beer one bottle, so saved orders
    // lower known stocks. Beer gets the code 4000 and the terrace table the code T-2, both used by
    // the bar-code test.
    explicit Restaurant(const Tbaze& baze) {
        drinks = test::AddCategory(baze, QStringLiteral("Drinks"));
        food = test::AddCategory(baze, QStringLiteral("Sandwiches 24"));
        coffee = test::AddWarehouseItem(baze, QStringLiteral("Coffee beans"), 1.0);
        milk = test::AddWarehouseItem(baze, QStringLiteral("Milk"), 10.0);
        bottles = test::AddWarehouseItem(baze, QStringLiteral("Beer bottle"), 24.0);
        espresso = test::AddMenuItem(baze, QStringLiteral("Espresso"), 120, drinks);
        beer = test::AddMenuItem(baze, QStringLiteral("Beer"), 250, drinks, QStringLiteral("4000"));
        latte = test::AddMenuItem(baze, QStringLiteral("Latte"), 180.5, drinks);
        test::AddMenuItem(baze, QStringLiteral("Ham sandwich"), 300, food);
        test::AddRecipe(baze, espresso, coffee, 0.008);
        test::AddRecipe(baze, latte, coffee, 0.008);
        test::AddRecipe(baze, latte, milk, 0.2);
        test::AddRecipe(baze, beer, bottles, 1);
        t1 = test::AddTable(baze, QStringLiteral("T1"));
        terrace = test::AddTable(baze, QStringLiteral("Terrace2"), QStringLiteral("T-2"));
        ana = test::SaveWaiter(baze, QStringLiteral("Ana"), QStringLiteral("Zoric"),
                               QStringLiteral("ana"), QStringLiteral("pw-ana"));
    }
    // Database ids returned by the helpers, used to check selections and stock.
    int drinks, food, coffee, milk, bottles, espresso, beer, latte, t1, terrace, ana;
};

using test::Named;

// Returns the first visible menu-item button with this name, or nullptr; hidden buttons are
// skipped.
TMenuItemButton* ItemButton(BarScreen* bar, const QString& name) {
    for (TMenuItemButton* b : bar->findChildren<TMenuItemButton*>()) {
        if (b->itemName == name && b->isVisible()) {
            return b;
        }
    }
    return nullptr;
}

void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks the centre of the cell in column 1 of the given model row, sending the click to the
// viewport, where mouse clicks on a table view are received.
void ClickRow(QTableView* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Fills the login fields and presses the login button; the result is not checked here.
void LogIn(test::StationFixture& station, const QString& user, const QString& password) {
    LoginScreen* login = station.Window().Screens().Login();
    test::Named<QLineEdit>(login, QStringLiteral("edLoginUserName"))->setText(user);
    test::Named<QLineEdit>(login, QStringLiteral("edLoginPassword"))->setText(password);
    Click(test::Named<QPushButton>(login, QStringLiteral("btnLogin")));
}

// A station with the restaurant loaded, the waiter logged in and the bar screen open. The
// initializer order follows the member order, so station exists before restaurant uses its
// database.
struct Evening {
    explicit Evening(const QByteArray& initFile = {})
        : station(initFile), restaurant(*station.context->Baze()) {
        LogIn(station, QStringLiteral("ana"), QStringLiteral("pw-ana"));
        Click(test::Named<QToolButton>(&station.Window(), QStringLiteral("btnMenuSank")));
        bar = station.Window().Screens().Bar();
        station.prompts->password = QStringLiteral("pw-ana");  // payments ask for it
    }
    // Order() is the model of the order being built or shown; Orders() is the list of the table's
    // saved orders.
    TStringGridTuraModel& Order() { return *bar->Order(); }
    TSpisakTuraZaStoModel& Orders() { return *bar->Orders(); }
    const Tbaze& Baze() { return *station.context->Baze(); }

    test::StationFixture station;
    Restaurant restaurant;
    BarScreen* bar = nullptr;
};

// An init file with the default settings except the menu buttons' height and the
// picture alignment.
QByteArray InitFile(int buttonHeight, const QString& align) {
    // Only the height and the alignment vary; the width stays 90, which menuItemPictures expects
    // as the button width.
    return QStringLiteral(
               "name=Bar\nformat=#,##0.00\nnet=disabled\nfolder=\nhost=\nport=99\n"
               "print=\nlog=\nstock=enabled\nrouting=\nedition=\nvat=\npercent=\n"
               "unused=\nwidth=90\nheight=%1\nalign=%2\nfont=Courier new\nsize=10\n")
        .arg(buttonHeight)
        .arg(align)
        .toUtf8();
}

// The smallest rectangle holding every pixel of `colour`.
QRect PixelsOf(const QImage& image, QColor colour) {
    // Unites a 1×1 rectangle for each matching pixel, so pixels at (3,5) and (7,9) give a box from
    // x 3 to 7 and y 5 to 9. The box is empty when the colour never occurs.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// A category deleted by another station, with its menu items.
void DeleteCategoryElsewhere(const Tbaze& other, int group) {
    // Menu rows go before their category, and both change stamps are touched so that this
    // station's caches see the change on their next refresh.
    ScratchQuery(other, QStringLiteral("DELETE FROM menu WHERE f_group_id=:g"),
                 {{QStringLiteral(":g"), group}})
        .Exec();
    ScratchQuery(other, QStringLiteral("DELETE FROM grupe WHERE group_id=:g"),
                 {{QStringLiteral(":g"), group}})
        .Exec();
    other.TouchChangeStamp(QStringLiteral("GRUPE"));
    other.TouchChangeStamp(QStringLiteral("MENU"));
}

// Delivers pending DeferredDelete events, so objects scheduled with deleteLater are freed now and
// QPointers to them read null.
void FreeRetired() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestBarScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    // One order from start to end: choose a table and a category, add items, save with a waiter,
    // check stock, collect with the password, then clear.
    void aWholeEveningAtTheBar() {
        Evening e;
        BarScreen* bar = e.bar;
        QVERIFY(bar->isVisible());
        QCOMPARE(e.station.Window().CurrentScreen(), Screen::Bar);
        Click(Named<TTableButton>(bar, QStringLiteral("table1")));
        QCOMPARE(test::Named<QLabel>(bar, QStringLiteral("labelSankTable"))->text(),
                 QStringLiteral("T1"));
        Click(Named<TGroupButton>(bar, QStringLiteral("group1")));  // "Drinks" sorts first
        QVERIFY(Named<QWidget>(bar, QStringLiteral("panelSankGroup1"))->isVisible());
        Click(ItemButton(bar, QStringLiteral("Espresso")));
        Click(ItemButton(bar, QStringLiteral("Latte")));
        Click(ItemButton(bar, QStringLiteral("Espresso")));
        Click(ItemButton(bar, QStringLiteral("Beer")));
        QCOMPARE(e.Order().RowCount(), 5);  // title, three lines, the empty row
        // The second espresso raises its line to 2 instead of adding a line.
        QCOMPARE(e.Order().LineQuantity(1), 2.0);
        // 2 × 120 + 180.5 + 250 = 670.5.
        const double total = 2 * 120 + 180.5 + 250;
        QCOMPARE(e.Order().Total(), total);
        // The LCD text must equal what TLCDLabel::Cells builds from the same total and format over
        // 16 cells.
        QCOMPARE(test::Named<TLCDLabel>(bar, QStringLiteral("lcdUkupno"))->Text(),
                 TLCDLabel::Cells(total, QStringLiteral("#,##0.00"), 16));
        QVERIFY(test::Named<QToolButton>(bar, QStringLiteral("btnSankSnimi"))->isVisible());
        // A picture of the window is saved only when this environment variable is set; the test
        // passes either way.
        if (qEnvironmentVariableIsSet("CORVENA_SCREENSHOT_DIR")) {
            e.station.Window().grab().save(qEnvironmentVariable("CORVENA_SCREENSHOT_DIR") +
                                           QStringLiteral("/bar-english.png"));
        }

        Click(Named<TKonobarButton>(bar, QStringLiteral("konobar1")));
        // With a waiter pressed, saving succeeds without an error prompt.
        Click(test::Named<QToolButton>(bar, QStringLiteral("btnSankSnimi")));
        QVERIFY(e.station.prompts->errors.isEmpty());
        QCOMPARE(e.Orders().RowCount(), 3);  // title, the saved order, the empty row
        // The saved row carries the total as Money and is not paid.
        QCOMPARE(e.Orders().RowAmount(1), std::optional<Money>(Money::FromDouble(total)));
        QVERIFY(!e.Orders().RowPaid(1));
        // After saving, the order grid is back to its two bare rows and the save button hides.
        QCOMPARE(e.Order().RowCount(), 2);
        QVERIFY(!test::Named<QToolButton>(bar, QStringLiteral("btnSankSnimi"))->isVisible());
        // Stock went down by the recipes: coffee 1 − 3 × 0.008 for two espressos and a latte, milk
        // 10 − 0.2, bottles 24 − 1 = 23.
        QCOMPARE(test::StockOf(e.Baze(), e.restaurant.coffee), 1.0 - 3 * 0.008);
        QCOMPARE(test::StockOf(e.Baze(), e.restaurant.milk), 10.0 - 0.2);
        QCOMPARE(test::StockOf(e.Baze(), e.restaurant.bottles), 23.0);

        // Collect it with the waiter's password.
        e.station.SetUserValue(QStringLiteral("password"), QStringLiteral("@#S"));
        // With the password value set, collecting asks for the waiter's password; the first grid
        // row loads the saved order.
        ClickRow(test::Named<QTableView>(bar, QStringLiteral("gridSpisakTuraZaSto")), 0);
        QVERIFY(test::Named<QToolButton>(bar, QStringLiteral("btnPrintCurrentBill"))
                    ->isVisible());  // the order is shown
        QVERIFY(e.Order().IsReadOnly());
        Click(test::Named<QToolButton>(bar, QStringLiteral("btnSankNaplatiTuru")));
        QCOMPARE(e.station.prompts->passwordTitles,
                 QStringList{e.station.Line(90) + QStringLiteral(" /Ana Zoric/")});
        QCOMPARE(e.Orders().RowCount(), 2);  // unpaid only: nothing left
        QCOMPARE(test::CountOf(e.Baze(), QStringLiteral("SELECT count(*) FROM bill WHERE payed=1")),
                 1);
        Click(test::Named<QCheckBox>(bar, QStringLiteral("checkSankSamoNeplaceni")));  // show all
        // Showing all orders brings the paid one back, with YES in column 1.
        QCOMPARE(e.Orders().Cell(1, 1), QStringLiteral("YES"));
        // Clear leaves the list at two rows and marks the bill with stanje 1 in the database.
        Click(test::Named<QToolButton>(bar, QStringLiteral("btnSankClear")));
        QCOMPARE(e.Orders().RowCount(), 2);
        QCOMPARE(
            test::CountOf(e.Baze(), QStringLiteral("SELECT count(*) FROM bill WHERE stanje=1")), 1);
    }

    // A table code typed in the bar-code field selects its table and empties the field; an item
    // code adds the item; text that matches nothing stays in the field.
    void barCodesPickTablesAndItems() {
        Evening e;
        TfMainMenu& window = e.station.Window();
        QTest::keyClick(&window, Qt::Key_F10);
        QTest::keyClicks(test::Named<QLineEdit>(&window, QStringLiteral("edSankBarKod")),
                         QStringLiteral("T-2"));
        // The typed code is handled after a delay, not on each key, so the check polls.
        QTRY_COMPARE(e.bar->SelectedTable(), e.restaurant.terrace);
        QVERIFY(Named<TTableButton>(e.bar, QStringLiteral("table2"))->isChecked());
        QVERIFY(test::Named<QLineEdit>(&window, QStringLiteral("edSankBarKod"))->text().isEmpty());
        // Two scans within 200 ms are one text.
        QTest::keyClicks(test::Named<QLineEdit>(&window, QStringLiteral("edSankBarKod")),
                         QStringLiteral("40"));
        // 40 and 00 typed within the window join into 4000, the beer's code.
        QTest::keyClicks(test::Named<QLineEdit>(&window, QStringLiteral("edSankBarKod")),
                         QStringLiteral("00"));
        // Three rows: the title, the beer line and the empty row.
        QTRY_COMPARE(e.Order().RowCount(), 3);
        QCOMPARE(e.Order().LineName(1), QStringLiteral("Beer"));
        // No item with this code and an order in progress: no table lookup, text kept.
        QTest::keyClicks(test::Named<QLineEdit>(&window, QStringLiteral("edSankBarKod")),
                         QStringLiteral("T1x"));
        // Waits past the 200 ms window so that the text has been handled by now.
        QTest::qWait(400);
        QCOMPARE(test::Named<QLineEdit>(&window, QStringLiteral("edSankBarKod"))->text(),
                 QStringLiteral("T1x"));
        // The selection is still the terrace, so T1x was not taken as a table code.
        QCOMPARE(e.bar->SelectedTable(), e.restaurant.terrace);
    }

    // Each function key acts like its button: F8 cancels, F5 saves only while the save button is
    // shown, F2 collects the selected order, F9 collects the rest and F1 clears.
    void functionKeysActAsTheirButtons() {
        Evening e;
        TfMainMenu& window = e.station.Window();
        BarScreen* bar = e.bar;
        Click(Named<TTableButton>(bar, QStringLiteral("table1")));
        Click(Named<TGroupButton>(bar, QStringLiteral("group1")));
        Click(ItemButton(bar, QStringLiteral("Beer")));
        QTest::keyClick(&window, Qt::Key_F8);  // NO
        // After F8 the order is back to two rows and there is nothing to save.
        QCOMPARE(e.Order().RowCount(), 2);
        QVERIFY(!test::Named<QToolButton>(bar, QStringLiteral("btnSankSnimi"))->isVisible());
        QTest::keyClick(&window, Qt::Key_F5);  // OK is hidden: nothing
        QCOMPARE(test::CountOf(e.Baze(), QStringLiteral("SELECT count(*) FROM bill")), 0);
        Click(ItemButton(bar, QStringLiteral("Beer")));
        Click(Named<TKonobarButton>(bar, QStringLiteral("konobar1")));
        QTest::keyClick(&window, Qt::Key_F5);
        // With a waiter pressed, F5 saves one bill.
        QCOMPARE(test::CountOf(e.Baze(), QStringLiteral("SELECT count(*) FROM bill")), 1);
        Click(ItemButton(bar, QStringLiteral("Espresso")));
        QTest::keyClick(&window, Qt::Key_F5);
        // A second save: the list holds two orders besides its title and empty rows.
        QCOMPARE(e.Orders().RowCount(), 4);
        ClickRow(test::Named<QTableView>(bar, QStringLiteral("gridSpisakTuraZaSto")), 0);
        QTest::keyClick(&window, Qt::Key_F2);  // collect the selected one
        QCOMPARE(test::CountOf(e.Baze(), QStringLiteral("SELECT count(*) FROM bill WHERE payed=1")),
                 1);
        e.station.prompts->answer = false;  // no grand-total bill
        QTest::keyClick(&window, Qt::Key_F9);
        QCOMPARE(test::CountOf(e.Baze(), QStringLiteral("SELECT count(*) FROM bill WHERE payed=1")),
                 2);
        QCOMPARE(
            test::Named<QLabel>(&window, QStringLiteral("labelError"))->text(),
            e.station.Line(157) + QLatin1Char(' ') + FormatNumber(QStringLiteral("#,##0.00"), 250));
        // F1 clears, marking both bills with stanje 1.
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(
            test::CountOf(e.Baze(), QStringLiteral("SELECT count(*) FROM bill WHERE stanje=1")), 2);
    }

    // Two orders of one latte each are saved; collect-all, with the grand-total question answered
    // yes, pays both.
    void grandTotalBillCollectsEverything() {
        Evening e;
        BarScreen* bar = e.bar;
        Click(Named<TTableButton>(bar, QStringLiteral("table1")));
        Click(Named<TGroupButton>(bar, QStringLiteral("group1")));
        Click(Named<TKonobarButton>(bar, QStringLiteral("konobar1")));
        for (int order = 0; order < 2; ++order) {
            Click(ItemButton(bar, QStringLiteral("Latte")));
            Click(test::Named<QToolButton>(bar, QStringLiteral("btnSankSnimi")));
        }
        e.station.prompts->answer = true;
        Click(test::Named<QToolButton>(bar, QStringLiteral("btnSankNaplatiSve")));
        QCOMPARE(e.station.prompts->questions, QStringList{e.station.Line(218)});
        // Each order was printed when it was saved and counted again when collected together.
        QCOMPARE(
            test::CountOf(e.Baze(), QStringLiteral("SELECT count(*) FROM bill WHERE payed=1 AND "
                                                   "printCounter=2")),
            2);
        // Both orders leave the unpaid list, and the order grid is back to two rows.
        QCOMPARE(e.Orders().RowCount(), 2);
        QCOMPARE(e.Order().RowCount(), 2);  // printed and cleared
        // Nothing left to collect: line 217.
        Click(test::Named<QToolButton>(bar, QStringLiteral("btnSankNaplatiSve")));
        QCOMPARE(e.station.prompts->errors, QStringList{e.station.Line(217)});
    }

    void refusals() {
        Evening e;
        BarScreen* bar = e.bar;
        Click(Named<TGroupButton>(bar, QStringLiteral("group1")));
        Click(ItemButton(bar, QStringLiteral("Beer")));  // no table yet
        // takeLast removes each checked message, so later checks see only new ones.
        QCOMPARE(e.station.prompts->errors.takeLast(), e.station.Line(154));
        QCOMPARE(e.Order().RowCount(), 2);
        Click(Named<TTableButton>(bar, QStringLiteral("table1")));
        Click(ItemButton(bar, QStringLiteral("Beer")));
        Click(test::Named<QToolButton>(bar, QStringLiteral("btnSankSnimi")));  // no waiter pressed
        QCOMPARE(e.station.prompts->errors.takeLast(), e.station.Line(155));
        // A wrong password collects nothing.
        Click(Named<TKonobarButton>(bar, QStringLiteral("konobar1")));
        // With a waiter pressed the order is saved, so there is a row to collect.
        Click(test::Named<QToolButton>(bar, QStringLiteral("btnSankSnimi")));
        e.station.SetUserValue(QStringLiteral("password"), QStringLiteral("@#S"));
        e.station.prompts->password = QStringLiteral("guess");
        ClickRow(test::Named<QTableView>(bar, QStringLiteral("gridSpisakTuraZaSto")), 0);
        Click(test::Named<QToolButton>(bar, QStringLiteral("btnSankNaplatiTuru")));
        QCOMPARE(e.station.prompts->errors.takeLast(), e.station.Line(156));
        QCOMPARE(test::CountOf(e.Baze(), QStringLiteral("SELECT count(*) FROM bill WHERE payed=1")),
                 0);
        // A loaded order is read only: a click on its line shows the message.
        ClickRow(test::Named<QTableView>(bar, QStringLiteral("gridSpisakTuraZaSto")), 0);
        // The first click loads the saved order; a click on its first line in the order grid then
        // gives the read-only info.
        ClickRow(test::Named<QTableView>(bar, QStringLiteral("gridTura")), 0);
        QCOMPARE(e.station.prompts->infos.takeLast(), e.Order().ReadOnlyMessage());
    }

    // Each row runs the test with one align value in the init file; middle is not a known value
    // and must draw like left.
    void menuItemPictures_data() {
        QTest::addColumn<QString>("align");
        QTest::newRow("top") << "top";
        QTest::newRow("bottom") << "bottom";
        QTest::newRow("left") << "left";
        QTest::newRow("right") << "right";
        QTest::newRow("anything else is left") << "middle";
    }
    // A 20×20 dark red picture is saved under the beer's name. The test then finds those pixels on
    // the grabbed button to check where each alignment draws it.
    void menuItemPictures() {
        QFETCH(QString, align);
        constexpr int kHeight = 60;
        constexpr int kWidth = 90;
        Evening e(InitFile(kHeight, align));
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        // The picture is saved before the category is opened, and the prompts are cleared, so only
        // messages from building the buttons remain.
        QVERIFY(picture.save(e.station.context->Folders().pictures + QStringLiteral("Beer.bmp")));
        e.station.prompts->Clear();
        Click(Named<TGroupButton>(e.bar, QStringLiteral("group1")));
        TMenuItemButton* beer = ItemButton(e.bar, QStringLiteral("Beer"));
        // The button size comes from the init file: width 90 and height 60.
        QCOMPARE(beer->size(), QSize(kWidth, kHeight));
        QVERIFY(!beer->icon().isNull());
        QVERIFY(ItemButton(e.bar, QStringLiteral("Latte"))->icon().isNull());
        // The missing pictures are named, and their buttons are made all the same.
        QVERIFY(e.station.prompts->infos.contains(QStringLiteral("Picture file not found:") +
                                                  e.station.context->Folders().pictures +
                                                  QStringLiteral("Latte.bmp")));
        QVERIFY(ItemButton(e.bar, QStringLiteral("Latte")) != nullptr);

        // Where the picture is drawn, and how large.
        const QRect drawn = PixelsOf(beer->grab().toImage(), QColor(Qt::darkRed));
        // The picture must be drawn, at its full width of 20 pixels.
        QVERIFY(!drawn.isEmpty());
        QCOMPARE(drawn.width(), picture.width());
        // Above or below the caption, the picture is drawn 60 − 23 = 37 pixels high with its
        // centre at x 44, 90 / 2 − 1.
        if (align == QStringLiteral("top") || align == QStringLiteral("bottom")) {
            QCOMPARE(drawn.height(), kHeight - 23);
            const QFontMetrics caption(beer->font());
            if (align == QStringLiteral("top")) {  // the caption below it
                QVERIFY2(drawn.top() <= 6, qPrintable(QString::number(drawn.top())));
                QVERIFY(drawn.bottom() + caption.height() < kHeight);
            } else {  // the caption above it
                QVERIFY2(drawn.bottom() >= kHeight - 6,
                         qPrintable(QString::number(drawn.bottom())));
                QVERIFY(drawn.top() > caption.height());
            }
            QCOMPARE(drawn.center().x(), kWidth / 2 - 1);
        } else {
            // Beside the caption, the picture is 60 − 3 = 57 pixels high and starts within 2
            // pixels of the top; its side is checked against x 45, the button's middle.
            QCOMPARE(drawn.height(), kHeight - 3);
            QVERIFY(drawn.top() <= 2);
            if (align == QStringLiteral("right")) {
                QVERIFY2(drawn.left() > kWidth / 2, qPrintable(QString::number(drawn.left())));
            } else {
                QVERIFY2(drawn.right() < kWidth / 2, qPrintable(QString::number(drawn.right())));
            }
        }
    }

    // Another station deletes the second category; a click on its button here makes the bar meet
    // that change while the click is being handled.
    void categoryDeletedElsewhereThenClicked() {
        Evening e;
        // QPointer turns null once the button is deleted, so the checks below can tell whether it
        // was freed.
        QPointer<TGroupButton> sandwiches = Named<TGroupButton>(e.bar, QStringLiteral("group2"));
        DeleteCategoryElsewhere(*e.station.OtherStation(), e.restaurant.food);
        // The button must outlive the delivery of its own click, during which the caches
        // rebuild the strip. Connected after the bar's handler, the last slot marks the
        // end of that delivery; it is never reached when the button is freed in between.
        bool delivering = false;
        bool freedWhileDelivering = false;
        connect(sandwiches, &QAbstractButton::released, this, [&delivering] { delivering = true; });
        connect(sandwiches, &QAbstractButton::clicked, this, [&delivering] { delivering = false; });
        connect(sandwiches, &QObject::destroyed, this,
                [&] { freedWhileDelivering = freedWhileDelivering || delivering; });
        QTest::mouseClick(sandwiches, Qt::LeftButton);  // a real click
        // delivering is false again, so the clicked slot ran after the bar's handler.
        QVERIFY(!delivering);
        // The button is either freed already or hidden until its deferred deletion.
        QVERIFY(sandwiches.isNull() || !sandwiches->isVisible());
        FreeRetired();
        // After the deferred deletions it is gone, and it was not freed during its own click.
        QVERIFY(sandwiches.isNull());
        QVERIFY(!freedWhileDelivering);
        // The strip was rebuilt at once, the bar screen being shown.
        QCOMPARE(Named<TGroupButton>(e.bar, QStringLiteral("group1"))->groupName,
                 QStringLiteral("Drinks"));
        QVERIFY(e.bar->findChild<TGroupButton*>(QStringLiteral("group2")) == nullptr);
        // Only the first category's button remains, and its panel is gone until the button is
        // clicked again.
        QCOMPARE(e.bar->findChildren<TGroupButton*>().size(), 1);
        QVERIFY(e.bar->findChild<QWidget*>(QStringLiteral("panelSankGroup1")) == nullptr);
        QVERIFY(e.station.prompts->errors.isEmpty());
        // The remaining category works as before.
        Click(Named<TGroupButton>(e.bar, QStringLiteral("group1")));
        QVERIFY(ItemButton(e.bar, QStringLiteral("Espresso")) != nullptr);
    }

    // A category is added elsewhere and its change stamp touched; a cache refresh rebuilds the
    // strip and retires the old buttons.
    void categoriesChangedWhileTheBarIsShown() {
        Evening e;
        auto other = e.station.OtherStation();
        test::AddCategory(*other, QStringLiteral("Cakes"));
        other->TouchChangeStamp(QStringLiteral("GRUPE"));
        QPointer<TGroupButton> drinks = Named<TGroupButton>(e.bar, QStringLiteral("group1"));
        e.station.context->Cache().RefreshCaches();
        FreeRetired();
        QVERIFY(drinks.isNull());
        QStringList names;
        // The rebuilt buttons are numbered 1 to 3 in name order, with Cakes first.
        for (int n = 1; n <= 3; ++n) {
            names << Named<TGroupButton>(e.bar, QStringLiteral("group%1").arg(n))->groupName;
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Cakes"), QStringLiteral("Drinks"),
                                     QStringLiteral("Sandwiches 24")}));
        QVERIFY(Named<TGroupButton>(e.bar, QStringLiteral("group1"))->isVisible());
    }

    // An item added elsewhere appears after the bar is opened again, which refreshes the caches
    // and retires the old panel.
    void menuChangedAtAnotherStation() {
        Evening e;
        Click(Named<TGroupButton>(e.bar, QStringLiteral("group1")));
        QPointer<QWidget> panel = Named<QWidget>(e.bar, QStringLiteral("panelSankGroup1"));
        QVERIFY(ItemButton(e.bar, QStringLiteral("Tea")) == nullptr);
        auto other = e.station.OtherStation();
        test::AddMenuItem(*other, QStringLiteral("Tea"), 90, e.restaurant.drinks);
        other->TouchChangeStamp(QStringLiteral("MENU"));
        Click(test::Named<QToolButton>(
            &e.station.Window(), QStringLiteral("btnMenuSank")));  // opening refreshes the caches
        FreeRetired();
        QVERIFY(panel.isNull());
        Click(Named<TGroupButton>(e.bar, QStringLiteral("group1")));
        QVERIFY(ItemButton(e.bar, QStringLiteral("Tea")) != nullptr);
        QVERIFY(ItemButton(e.bar, QStringLiteral("Espresso")) != nullptr);
        // Exactly one panel with that name, so the old one is not left beside the new one.
        QCOMPARE(e.bar->findChildren<QWidget*>(QStringLiteral("panelSankGroup1")).size(), 1);
    }

    // Waiter buttons follow the logged-in users. A second login rebuilds them in login order and
    // clears the pressed waiter; a logout removes that user's button.
    void waiterButtonsFollowLoginsAndLogouts() {
        Evening e;
        LoginScreen* login = e.station.Window().Screens().Login();
        QCOMPARE(Named<TKonobarButton>(e.bar, QStringLiteral("konobar1"))->text(),
                 QStringLiteral("ana"));
        QPointer<TKonobarButton> ana = Named<TKonobarButton>(e.bar, QStringLiteral("konobar1"));
        Click(ana);
        test::Named<QLineEdit>(login, QStringLiteral("edLoginUserName"))
            ->setText(QStringLiteral("admin"));
        test::Named<QLineEdit>(login, QStringLiteral("edLoginPassword"))
            ->setText(QStringLiteral("admin"));
        login->Login();
        FreeRetired();
        QVERIFY(ana.isNull());
        auto* first = Named<TKonobarButton>(e.bar, QStringLiteral("konobar1"));
        auto* second = Named<TKonobarButton>(e.bar, QStringLiteral("konobar2"));
        QCOMPARE(first->text(), QStringLiteral("ana"));
        QCOMPARE(second->text(), QStringLiteral("admin"));
        QCOMPARE(second->toolTip(), QStringLiteral("Administrator "));
        // The buttons sit at x 2 and 55, 53 pixels apart.
        QCOMPARE(first->pos(), QPoint(2, 2));
        QCOMPARE(second->pos(), QPoint(55, 2));
        QCOMPARE(e.bar->SelectedWaiter().id, NO_ID);  // none pressed after a rebuild

        // Index 0 chooses the first logged-in user, the waiter, for logout.
        login->ChooseForLogout(0);
        test::Named<QLineEdit>(login, QStringLiteral("edLogoutPassword"))
            ->setText(QStringLiteral("pw-ana"));
        login->Logout();
        QCOMPARE(Named<TKonobarButton>(e.bar, QStringLiteral("konobar1"))->text(),
                 QStringLiteral("admin"));
        QVERIFY(e.bar->findChild<TKonobarButton*>(QStringLiteral("konobar2")) == nullptr);
    }

    // Users logged in before the bar is first opened still get laid-out buttons in a scroll area
    // of 282 × 41.
    void waitersLoggedInBeforeTheBarWasFirstShown() {
        test::StationFixture station;
        Restaurant restaurant(*station.context->Baze());
        LogIn(station, QStringLiteral("ana"), QStringLiteral("pw-ana"));
        LogIn(station, QStringLiteral("admin"), QStringLiteral("admin"));
        Click(test::Named<QToolButton>(&station.Window(), QStringLiteral("btnMenuSank")));
        BarScreen* bar = station.Window().Screens().Bar();
        QCOMPARE(test::Named<QScrollArea>(bar, QStringLiteral("sbKonobariList"))->size(),
                 QSize(282, 41));
        // Polled, because the position is set only after pending events run.
        QTRY_COMPARE(Named<TKonobarButton>(bar, QStringLiteral("konobar2"))->pos(), QPoint(55, 2));
        QCOMPARE(Named<TKonobarButton>(bar, QStringLiteral("konobar1"))->pos(), QPoint(2, 2));
    }

    // Clicking the chosen table again releases it. That clears the table label and the unsaved
    // order and hides save and cancel.
    void pressingTheTableAgainReleasesIt() {
        Evening e;
        auto* t1 = Named<TTableButton>(e.bar, QStringLiteral("table1"));
        Click(t1);
        QVERIFY(t1->isChecked());
        QCOMPARE(e.bar->SelectedTable(), e.restaurant.t1);
        Click(Named<TGroupButton>(e.bar, QStringLiteral("group1")));
        Click(ItemButton(e.bar, QStringLiteral("Beer")));
        QVERIFY(test::Named<QToolButton>(e.bar, QStringLiteral("btnSankSnimi"))->isVisible());
        Click(t1);
        QVERIFY(!t1->isChecked());
        QCOMPARE(e.bar->SelectedTable(), NO_ID);
        QVERIFY(test::Named<QLabel>(e.bar, QStringLiteral("labelSankTable"))->text().isEmpty());
        QCOMPARE(e.Order().RowCount(), 2);
        QVERIFY(!test::Named<QToolButton>(e.bar, QStringLiteral("btnSankSnimi"))->isVisible());
        QVERIFY(!test::Named<QToolButton>(e.bar, QStringLiteral("btnSankOtkazi"))->isVisible());
        // Another table pressed releases the first.
        auto* terrace = Named<TTableButton>(e.bar, QStringLiteral("table2"));
        // The first click selects T1 again; the terrace click then moves the selection.
        Click(t1);
        Click(terrace);
        QVERIFY(!t1->isChecked());
        QVERIFY(terrace->isChecked());
        QCOMPARE(e.bar->SelectedTable(), e.restaurant.terrace);
    }

    // With 40 tables the buttons wrap to the viewport width: no horizontal scroll bar, a vertical
    // one, and every button inside the width.
    void manyTablesFlowIntoTheStripWidth() {
        test::StationFixture station;
        Restaurant restaurant(*station.context->Baze());
        for (int n = 3; n <= 40; ++n) {
            test::AddTable(*station.context->Baze(), QStringLiteral("S%1").arg(n));
        }
        LogIn(station, QStringLiteral("ana"), QStringLiteral("pw-ana"));
        Click(test::Named<QToolButton>(&station.Window(), QStringLiteral("btnMenuSank")));
        BarScreen* bar = station.Window().Screens().Bar();
        // Lets pending layout events run before any geometry is read.
        QCoreApplication::processEvents();
        const QList<TTableButton*> tables = bar->findChildren<TTableButton*>();
        // Two tables from the restaurant plus the 38 added, numbered 3 to 40.
        QCOMPARE(tables.size(), 40);
        QVERIFY(!test::Named<QScrollArea>(bar, QStringLiteral("sbSankTable"))
                     ->horizontalScrollBar()
                     ->isVisible());
        QVERIFY(test::Named<QScrollArea>(bar, QStringLiteral("sbSankTable"))
                    ->verticalScrollBar()
                    ->isVisible());
        const int width =
            test::Named<QScrollArea>(bar, QStringLiteral("sbSankTable"))->viewport()->width();
        for (TTableButton* table : tables) {
            QVERIFY2(table->geometry().right() < width, qPrintable(table->objectName()));
        }
        // The third row is reached by scrolling, not hidden under a scroll bar.
        const QRect last = Named<TTableButton>(bar, QStringLiteral("table40"))->geometry();
        // The last button lies inside the scrolled widget's height, so it can be scrolled to.
        QVERIFY(last.bottom() <
                test::Named<QScrollArea>(bar, QStringLiteral("sbSankTable"))->widget()->height());
    }

    // Enter and Escape both return the typed text; Escape before typing returns an empty string.
    void passwordPromptReturnsWhatWasTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << "pw-ana" << int(Qt::Key_Return);
        QTest::newRow("Esc after typing") << "pw-ana" << int(Qt::Key_Escape);
        QTest::newRow("Esc before typing") << "" << int(Qt::Key_Escape);
    }
    // The call waits for input, so typing is queued on a zero-delay timer that fires while the
    // prompt is waiting.
    void passwordPromptReturnsWhatWasTyped() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        test::StationFixture station;
        TfPopUp popUp(station.Context());
        auto* edLozinka = test::Named<QLineEdit>(&popUp, QStringLiteral("edLozinka"));
        QString shown;
        QTimer::singleShot(0, &popUp, [&] {
            QTest::keyClicks(edLozinka, typed);
            shown = edLozinka->displayText();
            QTest::keyClick(edLozinka, static_cast<Qt::Key>(key));
        });
        QCOMPARE(popUp.AskWaiterPassword(QStringLiteral("Lozinka /Ana Zoric/")), typed);
        // Input is masked with one asterisk per character.
        QCOMPARE(shown, QString(typed.size(), QLatin1Char('*')));
        QVERIFY(!popUp.isVisible());
        // The prompt hides and empties its field, so the next call starts blank.
        QVERIFY(edLozinka->text().isEmpty());
    }

    void closedPasswordPromptCollectsNothing() {
        Evening e;
        Click(Named<TTableButton>(e.bar, QStringLiteral("table1")));
        Click(Named<TGroupButton>(e.bar, QStringLiteral("group1")));
        Click(ItemButton(e.bar, QStringLiteral("Beer")));
        Click(Named<TKonobarButton>(e.bar, QStringLiteral("konobar1")));
        Click(test::Named<QToolButton>(e.bar, QStringLiteral("btnSankSnimi")));
        e.station.SetUserValue(QStringLiteral("password"), QStringLiteral("@#S"));
        e.station.prompts->password = QString();  // closed before anything was typed
        ClickRow(test::Named<QTableView>(e.bar, QStringLiteral("gridSpisakTuraZaSto")), 0);
        // Cleared here so the checks below see only the collect attempt.
        e.station.prompts->Clear();
        Click(test::Named<QToolButton>(e.bar, QStringLiteral("btnSankNaplatiTuru")));
        QCOMPARE(e.station.prompts->passwordTitles.size(), 1);
        QCOMPARE(e.station.prompts->errors, QStringList{e.station.Line(156)});
        QCOMPARE(test::CountOf(e.Baze(), QStringLiteral("SELECT count(*) FROM bill WHERE payed=1")),
                 0);
        // The right password collects it.
        e.station.prompts->password = QStringLiteral("pw-ana");
        Click(test::Named<QToolButton>(e.bar, QStringLiteral("btnSankNaplatiTuru")));
        QCOMPARE(test::CountOf(e.Baze(), QStringLiteral("SELECT count(*) FROM bill WHERE payed=1")),
                 1);
    }

    // Captions are shortened names with the full name as the tooltip: Sandwiches 24 shows
    // Sandwiches and Terrace2 shows Terra.
    void buttonCaptionsAndHints() {
        Evening e;
        auto* food = Named<TGroupButton>(e.bar, QStringLiteral("group2"));
        QCOMPARE(food->text(), QStringLiteral("Sandwiches"));
        QCOMPARE(food->toolTip(), QStringLiteral("Sandwiches 24"));
        auto* terrace = Named<TTableButton>(e.bar, QStringLiteral("table2"));
        QCOMPARE(terrace->text(), QStringLiteral("Terra"));
        QCOMPARE(terrace->toolTip(), QStringLiteral("Terrace2"));
        QCOMPARE(Named<TTableButton>(e.bar, QStringLiteral("table1"))->text(),
                 QStringLiteral("T1"));
        // A click on a line lowers it by one; a half portion is neither lowered nor removed.
        Click(Named<TTableButton>(e.bar, QStringLiteral("table1")));
        // Half an espresso is added directly; clicking its line leaves 0.5 and keeps the line, so
        // three rows remain.
        e.bar->AddItem(e.restaurant.espresso, QStringLiteral("Espresso"), 120, 0.5);
        ClickRow(test::Named<QTableView>(e.bar, QStringLiteral("gridTura")), 0);
        QCOMPARE(e.Order().LineQuantity(1), 0.5);
        QCOMPARE(e.Order().RowCount(), 3);
    }
};

CORVENA_GUARDED_TEST_MAIN(TestBarScreen)
#include "tst_BarScreen.moc"
