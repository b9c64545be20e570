// corvena-test: database
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "core/catalogue/MenuPictureFolder.h"
#include "core/catalogue/TStringGridItems.h"
#include "core/db/RecordSetModel.h"
#include "core/db/ScratchQuery.h"
#include "core/db/TCache.h"
#include "core/db/Tbaze.h"
#include "core/staff/LoggedInUsers.h"
#include "gui/bills/BillPrinting.h"
#include "gui/catalogue/MenuItemScreen.h"
#include "gui/main/TfMainMenu.h"
#include "gui/staff/LoginScreen.h"
#include "support/BarFixture.h"
#include "support/GuardedTestMain.h"
#include "support/GuiSteps.h"
#include "support/Named.h"
#include "support/StationFixture.h"

using namespace corvena;

namespace {

using test::Click;
using test::LogInAdmin;
using test::Type;

// findText returns -1 when the box has no such entry; QVERIFY2 then fails with the missing text as
// the message.
void Choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

// Encodes a 4 by 3 red image as BMP bytes in memory, so a real picture file can be written for the
// picture box to list and show.
QByteArray Bitmap() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

}  // namespace

class TestMenuItemScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    void picturesAreBareBitmapNames() {
        QTemporaryDir dir;
        for (const char* name : {"a.bmp", "B.BMP", "c.Bmp", "d.png", "e.bmp.txt"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Only names ending in .bmp in any letter case are kept, so d.png and e.bmp.txt are left
        // out.
        QCOMPARE(MenuPictureFolder::PictureNames(dir.path()),
                 (QStringList{"a.bmp", "B.BMP", "c.Bmp"}));
        QCOMPARE(MenuPictureFolder::PicturePath(dir.path(), QStringLiteral("a.bmp")),
                 dir.filePath(QStringLiteral("a.bmp")));
        // An empty name, a path up to the parent, a subfolder, a Windows path and ".." each give
        // an empty path, so only bare names inside the folder resolve.
        for (const char* name : {"", "../a.bmp", "sub/a.bmp", "C:\\pics\\a.bmp", ".."}) {
            QVERIFY2(
                MenuPictureFolder::PicturePath(dir.path(), QString::fromLatin1(name)).isEmpty(),
                name);
        }
    }

    // A menu item with a picture, a printer and a recipe of two items, one added twice;
    // edited; its deletion after a sale is refused.
    void administratorKeepsAMenuItem() {
        test::StationFixture station;
        station.folder.Write(QStringLiteral("pics/latte.BMP"), Bitmap());
        Tbaze& baze = *station.context->Baze();
        test::AddCategory(baze, QStringLiteral("Coffee bar"));
        test::AddCategory(baze, QStringLiteral("Kitchen"));
        const int coffee = test::AddWarehouseItem(baze, QStringLiteral("Coffee"), 10);
        const int milk = test::AddWarehouseItem(baze, QStringLiteral("Milk"), 10);
        // The printer row is written first and the list loaded after it, so the printer box offers
        // "Bar printer".
        ScratchQuery(baze, QStringLiteral("INSERT INTO printers (printer, description) VALUES "
                                          "('PDF', 'Bar printer')"))
            .Exec();
        BillPrinting::LoadPrinterList(station.Context());
        LogInAdmin(station);
        TfMainMenu& window = station.Window();
        Click(test::Named<QToolButton>(&window, QStringLiteral("btnMenuMenu")));
        MenuItemScreen* screen = window.Screens().MenuItems();
        QVERIFY(screen->isVisible());

        Choose(test::Named<QComboBox>(screen, QStringLiteral("cbMenuGroupId")),
               QStringLiteral("Coffee bar"));
        Type(test::Named<QLineEdit>(screen, QStringLiteral("edMenuName")), QStringLiteral("Latte"));
        Type(test::Named<QLineEdit>(screen, QStringLiteral("edMenuPrice")), QStringLiteral("nan"));
        Click(test::Named<QPushButton>(screen, QStringLiteral("btnMenuSave")));
        QCOMPARE(station.prompts->errors.last(), station.Line(2) + " " + station.Line(130));
        Type(test::Named<QLineEdit>(screen, QStringLiteral("edMenuPrice")), QStringLiteral("3.5"));
        Choose(test::Named<QComboBox>(screen, QStringLiteral("cbPrinterMenu")),
               QStringLiteral("Bar printer"));
        Choose(test::Named<QComboBox>(screen, QStringLiteral("cbMenuPicture")),
               QStringLiteral("latte.BMP"));
        // Choosing the picture loads it into the preview label.
        QVERIFY(!test::Named<QLabel>(screen, QStringLiteral("menuPictureView"))->pixmap().isNull());
        auto* items = test::Named<QComboBox>(screen, QStringLiteral("cbMenuMagacinId"));
        auto* quantity = test::Named<QLineEdit>(screen, QStringLiteral("edMenuCol"));
        auto* add = test::Named<QPushButton>(screen, QStringLiteral("btnMenuAdd"));
        Choose(items, QStringLiteral("Coffee"));
        Type(quantity, QStringLiteral("inf"));
        Click(add);
        QCOMPARE(station.prompts->errors.last(), station.Line(133));
        Type(quantity, QStringLiteral("1"));
        Click(add);
        Choose(items, QStringLiteral("Milk"));
        Type(quantity, QStringLiteral("0.25"));
        Click(add);
        // Coffee is added a second time: its 0.5 joins the first line, 1 + 0.5 = 1.5, instead of
        // making a new line, so menu_data gets two rows.
        Choose(items, QStringLiteral("Coffee"));
        Type(quantity, QStringLiteral("0.5"));
        Click(add);
        QCOMPARE(screen->Recipe()->RowCount(), 4);
        QCOMPARE(screen->Recipe()->Cell(1, 2), QStringLiteral("1.5"));
        Click(test::Named<QPushButton>(screen, QStringLiteral("btnMenuSave")));
        QCOMPARE(test::CountOf(baze, QStringLiteral("SELECT count(*) FROM menu WHERE "
                                                    "menu_name='Latte' AND pic_name='latte.BMP' "
                                                    "AND printerDesc='Bar printer'")),
                 1);
        QCOMPARE(test::CountOf(baze, QStringLiteral("SELECT count(*) FROM menu_data")), 2);
        // After the save the screen holds no current item, so the next save would create a new
        // one.
        QCOMPARE(screen->CurrentItem(), NO_ID);

        // Chosen again: the record, its recipe and its picture come back; the price changes.
        QTableView* list = test::Named<QTableView>(screen, QStringLiteral("gridMenuList"));
        QCOMPARE(list->model()->rowCount(), 1);
        // Clicking the only row loads the saved record, which gives the screen a current item.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        QVERIFY(screen->CurrentItem() != NO_ID);
        QCOMPARE(test::Named<QComboBox>(screen, QStringLiteral("cbMenuPicture"))->currentText(),
                 QStringLiteral("latte.BMP"));
        QCOMPARE(test::Named<QComboBox>(screen, QStringLiteral("cbPrinterMenu"))->currentText(),
                 QStringLiteral("Bar printer"));
        QCOMPARE(screen->Recipe()->Cell(1, 2), QStringLiteral("1.5"));
        // A click on the recipe line takes one off; the empty last row stays.
        auto* recipeGrid = test::Named<QTableView>(screen, QStringLiteral("gridMenuItems"));
        // The click on the grid's first recipe line lowers Coffee by one, 1.5 - 1 = 0.5.
        QTest::mouseClick(recipeGrid->viewport(), Qt::LeftButton, {},
                          recipeGrid->visualRect(recipeGrid->model()->index(0, 1)).center());
        QCOMPARE(screen->Recipe()->Cell(1, 2), QStringLiteral("0.5"));
        Type(test::Named<QLineEdit>(screen, QStringLiteral("edMenuPrice")), QStringLiteral("4"));
        Click(test::Named<QPushButton>(screen, QStringLiteral("btnMenuSave")));
        // The second save updates the same record: the price becomes 4 and the Coffee line holds
        // 0.5.
        QCOMPARE(ScratchQuery(baze, QStringLiteral("SELECT price FROM menu")).Scalar().toDouble(),
                 4.0);
        QCOMPARE(ScratchQuery(baze, QStringLiteral("SELECT col FROM menu_data WHERE f_mag_id=:m"),
                              {{QStringLiteral(":m"), coffee}})
                     .Scalar()
                     .toDouble(),
                 0.5);
        // The Milk id is not needed in any check.
        Q_UNUSED(milk);

        // Sold once: the item stays.
        const int menu =
            ScratchQuery(baze, QStringLiteral("SELECT menu_id FROM menu")).Scalar().toInt();
        // A bill on table T1 that uses the menu item records a sale of it.
        const int table = test::AddTable(baze, QStringLiteral("T1"));
        test::AddBill(baze, table, 1, QDateTime::currentDateTime(), {{menu, {1.0, 4.0}}});
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        // The delete question is answered yes, so the refusal must come from the sale and not from
        // a cancel.
        station.prompts->answer = true;
        Click(test::Named<QPushButton>(screen, QStringLiteral("btnMenuDelete")));
        QVERIFY(!station.prompts->criticals.isEmpty());
        QCOMPARE(station.prompts->criticals.last(), station.Line(191));
        QCOMPARE(test::CountOf(baze, QStringLiteral("SELECT count(*) FROM menu")), 1);
    }
};

CORVENA_GUARDED_TEST_MAIN(TestMenuItemScreen)
#include "tst_MenuItemScreen.moc"
