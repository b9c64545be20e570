// corvena-test: database
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "core/catalogue/NamedRecordStore.h"
#include "core/common/NoId.h"
#include "core/db/RecordSetModel.h"
#include "core/db/ScratchQuery.h"
#include "core/db/Tbaze.h"
#include "core/staff/LoggedInUsers.h"
#include "gui/catalogue/CatalogueListPanel.h"
#include "gui/catalogue/TfPopUp.h"
#include "gui/language/TFlabel.h"
#include "gui/main/TfMainMenu.h"
#include "gui/shell/TfHelp.h"
#include "gui/staff/LoginScreen.h"
#include "support/GuardedTestMain.h"
#include "support/GuiSteps.h"
#include "support/Named.h"
#include "support/StationFixture.h"

using namespace corvena;

namespace {

using test::Click;
using test::LogInAdmin;
using test::Type;

// visualRect gives the cell in viewport coordinates, so the click is sent to the viewport, which
// is the widget that takes a table view's mouse events.
void ClickRow(QTableView* grid, int row, int column) {
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Runs `steps` inside the dialog that `open` shows modally, then closes it.
void InDialog(TfPopUp& popUp, const std::function<void()>& open,
              const std::function<void()>& steps) {
    // A zero-delay timer fires only once an event loop runs, which here is the modal loop that
    // open() enters; if a QVERIFY or QCOMPARE inside steps fails, it returns from the lambda
    // early, ran stays false, and the check after open() reports it.
    bool ran = false;
    // The timer is given popUp as its context object, so the lambda is dropped if popUp is
    // destroyed before the timer fires.
    QTimer::singleShot(0, &popUp, [&] {
        steps();
        ran = true;
        // Rejecting ends the modal loop, which is what lets open() return to this function.
        popUp.reject();
    });
    open();
    QVERIFY(ran);
    // After reject the dialog must be hidden, so the same popUp can be opened again by the next
    // InDialog call.
    QVERIFY(!popUp.isVisible());
}

// Reads the first column of the first row as an int, which lets the tests check what the dialogs
// wrote to the station's database.
int Count(test::StationFixture& station, const QString& sql) {
    return ScratchQuery(*station.context->Baze(), sql).Scalar().toInt();
}

}  // namespace

class TestCatalogueDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { CORVENA_REQUIRE_DATABASE(); }

    // The dialog form is made at start; each list panel is made when first opened and
    // takes the language the station applied to the form before.
    void listPanelsTakeTheLanguageAppliedEarlier_data() {
        // Each row pairs a dialog kind with the name edit of its list panel; that edit exists only
        // once the panel has been built.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("nameEdit");
        QTest::newRow("categories") << int(TfPopUp::kGroup) << "edGroupName";
        QTest::newRow("warehouse items") << int(TfPopUp::kWarehouse) << "edMagacinName";
        QTest::newRow("tables") << int(TfPopUp::kTable) << "edTableName";
    }
    void listPanelsTakeTheLanguageAppliedEarlier() {
        QFETCH(int, kind);
        QFETCH(QString, nameEdit);
        // English: the panels' own captions are Serbian.
        test::StationFixture station({}, false);
        // The language is stored before Start, so the station applies it to the dialog form as it
        // starts.
        station.SetUserValue(QStringLiteral("language"), QStringLiteral("english.dat"));
        station.Start(false);
        TfPopUp popUp(station.Context());
        station.windows.popUp = &popUp;
        station.Window().show();
        QTRY_VERIFY(station.Window().Activated());
        // No name edit exists yet, so the panel that InDialog opens is built afterwards and has to
        // take the language on its own.
        QCOMPARE(popUp.findChild<QLineEdit*>(nameEdit), nullptr);
        InDialog(
            popUp,
            [&] {
                if (kind == TfPopUp::kGroup) {
                    popUp.OpenCategories();
                } else if (kind == TfPopUp::kWarehouse) {
                    popUp.OpenWarehouseItems();
                } else {
                    popUp.OpenTables();
                }
            },
            [&] {
                QVERIFY(test::Named<QLineEdit>(&popUp, nameEdit)->isVisible());
                int labels = 0;
                // Only labels whose language item is 0 or more are checked, and each must show the
                // station's line for that item; labels with a negative item keep their own text.
                for (TFlabel* label : popUp.ListPanel(kind)->findChildren<TFlabel*>()) {
                    if (label->LanguageItem() >= 0) {
                        QCOMPARE(label->text(), station.Line(label->LanguageItem()));
                        ++labels;
                    }
                }
                // The count makes a panel without any translated label fail, rather than pass with
                // nothing compared.
                QVERIFY(labels > 0);
            });
        // The window's pointer is cleared here, while the popUp it points to is still alive in
        // this scope.
        station.windows.popUp = nullptr;
    }

    // The administrator keeps categories, warehouse items and tables in the dialogs opened
    // by their icons.
    void administratorFillsTheCatalogue() {
        test::StationFixture station;
        TfPopUp popUp(station.Context());
        station.windows.popUp = &popUp;
        LogInAdmin(station);
        TfMainMenu& window = station.Window();

        InDialog(
            popUp,
            [&] { Click(test::Named<QToolButton>(&window, QStringLiteral("btnMenuGroup"))); },
            [&] {
                QCOMPARE(popUp.Kind(), int(TfPopUp::kGroup));
                // The categories dialog opens at its fixed size of 483 by 425.
                QCOMPARE(popUp.size(), QSize(483, 425));
                auto* name = test::Named<QLineEdit>(&popUp, QStringLiteral("edGroupName"));
                auto* save = test::Named<QPushButton>(&popUp, QStringLiteral("btnGroupSave"));
                // With no row chosen yet, only saving is offered and Delete stays hidden.
                QVERIFY(!test::Named<QPushButton>(&popUp, QStringLiteral("btnGroupDelete"))
                             ->isVisible());
                Type(name, QStringLiteral("Drinks"));
                Click(save);
                Type(name, QStringLiteral(" Food "));
                Click(save);
                Type(name, QStringLiteral("dRINKS"));
                Click(save);
                QCOMPARE(station.prompts->errors.last(), station.Line(186));
                Type(name, QString());
                Click(save);
                QCOMPARE(station.prompts->errors.last(), station.Line(179));
                QCOMPARE(test::Named<QTableView>(&popUp, QStringLiteral("gridGroupList"))
                             ->model()
                             ->rowCount(),
                         2);
            });
        // The grupe table agrees with the grid after the dialog closes: two rows.
        QCOMPARE(Count(station, QStringLiteral("SELECT count(*) FROM grupe")), 2);

        InDialog(
            popUp,
            [&] { Click(test::Named<QToolButton>(&window, QStringLiteral("btnMenuMagacin"))); },
            [&] {
                auto* name = test::Named<QLineEdit>(&popUp, QStringLiteral("edMagacinName"));
                auto* code = test::Named<QLineEdit>(&popUp, QStringLiteral("edMagacinBarKod"));
                auto* count = test::Named<QLineEdit>(&popUp, QStringLiteral("edMagacinCount"));
                auto* save = test::Named<QPushButton>(&popUp, QStringLiteral("btnMagacinSave"));
                // The count edit is disabled and shows 0, so stock is not set in this dialog.
                QVERIFY(!count->isEnabled());
                QCOMPARE(count->text(), QStringLiteral("0"));
                Type(name, QStringLiteral("Coffee"));
                // The code is typed with spaces; the query below finds exactly one '4001', so it
                // was stored without them.
                Type(code, QStringLiteral(" 4001 "));
                Click(save);
                Type(name, QStringLiteral("Milk"));
                Click(save);
                Type(name, QStringLiteral("Sugar"));
                Type(code, QStringLiteral("4001"));
                Click(save);
                QCOMPARE(station.prompts->errors.last(), station.Line(264));
                Type(code, QString());
                Click(save);
                QTableView* grid =
                    test::Named<QTableView>(&popUp, QStringLiteral("gridMagacinList"));
                QCOMPARE(grid->model()->rowCount(), 3);
                // Choosing a row fills the edits and offers Delete and New.
                ClickRow(grid, 0,
                         static_cast<RecordSetModel*>(grid->model())
                             ->ColumnOf(QStringLiteral("mag_name")));
                QCOMPARE(name->text(), QStringLiteral("Coffee"));
                // The code edit shows 4001 with the spaces gone, as it was stored.
                QCOMPARE(code->text(), QStringLiteral("4001"));
                QVERIFY(test::Named<QPushButton>(&popUp, QStringLiteral("btnMagacinDelete"))
                            ->isVisible());
            });
        QCOMPARE(Count(station, QStringLiteral("SELECT count(*) FROM mag WHERE barkodemag='4001'")),
                 1);
        QCOMPARE(Count(station, QStringLiteral("SELECT count(*) FROM mag")), 3);

        InDialog(
            popUp,
            [&] { Click(test::Named<QToolButton>(&window, QStringLiteral("btnMenuTable"))); },
            [&] {
                auto* name = test::Named<QLineEdit>(&popUp, QStringLiteral("edTableName"));
                auto* save = test::Named<QPushButton>(&popUp, QStringLiteral("btnTableSave"));
                // T1 is saved without a bar code and T2 with the code 77, so the count of rows
                // with stobarkod 77 is 1 of 2.
                Type(name, QStringLiteral("T1"));
                Click(save);
                Type(name, QStringLiteral("T2"));
                Type(test::Named<QLineEdit>(&popUp, QStringLiteral("edStoBarKod")),
                     QStringLiteral("77"));
                Click(save);
            });
        QCOMPARE(Count(station, QStringLiteral("SELECT count(*) FROM stolovi")), 2);
        QCOMPARE(
            Count(station, QStringLiteral("SELECT count(*) FROM stolovi WHERE stobarkod='77'")), 1);
    }

    // Another station saved the chosen row: 255, and the edits show its values.
    void staleRowIsReadAgain() {
        test::StationFixture station;
        TfPopUp popUp(station.Context());
        station.windows.popUp = &popUp;
        LogInAdmin(station);
        // Saving with NO_ID as the id creates the row, and the returned id is used to change that
        // same row from the other station.
        const int id = NamedRecordStore(*station.context->Baze(), NamedRecordKind::Tables())
                           .Save(NO_ID, QStringLiteral("T1"), {}, 500, NO_ID);
        // The second station works on the same database, so its save changes the row behind the
        // dialog's back.
        auto other = station.OtherStation();
        InDialog(
            popUp, [&] { popUp.OpenTables(); },
            [&] {
                QTableView* grid = test::Named<QTableView>(&popUp, QStringLiteral("gridTableList"));
                const int column = static_cast<RecordSetModel*>(grid->model())
                                       ->ColumnOf(QStringLiteral("table_name"));
                ClickRow(grid, 0, column);
                auto* name = test::Named<QLineEdit>(&popUp, QStringLiteral("edTableName"));
                QCOMPARE(name->text(), QStringLiteral("T1"));
                // The row changes after the dialog has read T1, so the dialog's copy no longer
                // matches the stored one.
                NamedRecordStore(*other, NamedRecordKind::Tables())
                    .Save(id, QStringLiteral("Terrace"), {}, 500, NO_ID);
                Type(name, QStringLiteral("Bar"));
                Click(test::Named<QPushButton>(&popUp, QStringLiteral("btnTableSave")));
                QCOMPARE(station.prompts->errors.last(), station.Line(255));
                QCOMPARE(name->text(), QStringLiteral("Terrace"));
                // Saved again over the new stamp, it goes through.
                Type(name, QStringLiteral("Bar"));
                Click(test::Named<QPushButton>(&popUp, QStringLiteral("btnTableSave")));
            });
        // Exactly one table is named Bar, so the second save went through after the refusal.
        QCOMPARE(Count(station, QStringLiteral("SELECT count(*) FROM stolovi WHERE "
                                               "table_name='Bar'")),
                 1);
    }

    void passwordPanelHasItsSize() {
        test::StationFixture station;
        TfPopUp popUp(station.Context());
        // AskWaiterPassword runs modally, so the checks and typing are queued to run inside its
        // loop; Return accepts the dialog with the typed text.
        QTimer::singleShot(0, &popUp, [&] {
            QCOMPARE(test::Named<QWidget>(&popUp, QStringLiteral("panelLozinka"))->size(),
                     QSize(249, 65));
            // The panel is 249 by 65 and the whole dialog 259 by 98.
            QCOMPARE(popUp.size(), QSize(259, 98));
            QTest::keyClicks(test::Named<QLineEdit>(&popUp, QStringLiteral("edLozinka")),
                             QStringLiteral("pw"));
            QTest::keyClick(test::Named<QLineEdit>(&popUp, QStringLiteral("edLozinka")),
                            Qt::Key_Return);
        });
        // The value returned is the text typed into edLozinka.
        QCOMPARE(popUp.AskWaiterPassword(QStringLiteral("Lozinka")), QStringLiteral("pw"));
    }

    // The dialog's help button opens the page of the dialog it shows, not of the screen.
    void helpShowsThePageOfTheDialog_data() {
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("page");
        // Each row pairs a menu icon with the help page of the dialog that icon opens.
        QTest::newRow("categories") << "btnMenuGroup"
                                    << "categories.htm";
        QTest::newRow("warehouse items") << "btnMenuMagacin"
                                         << "warehouseitems.htm";
        QTest::newRow("tables") << "btnMenuTable"
                                << "tables.htm";
    }

    void helpShowsThePageOfTheDialog() {
        QFETCH(QString, icon);
        QFETCH(QString, page);
        test::StationFixture station;
        TfPopUp popUp(station.Context());
        station.windows.popUp = &popUp;
        TfMainMenu& window = station.Window();
        // The help link is attached before the dialog is opened from the menu.
        window.AttachDialogHelp(popUp);
        LogInAdmin(station);
        InDialog(
            popUp, [&] { Click(test::Named<QToolButton>(&window, icon)); },
            [&] {
                auto* help = test::Named<QToolButton>(&popUp, QStringLiteral("btnHelp"));
                QVERIFY(help->isVisible());
                // The help button's right edge lies to the left of the close button.
                QVERIFY(help->geometry().right() <
                        test::Named<QToolButton>(&popUp, QStringLiteral("btnClose"))->x());
                Click(help);
            });
        // The help window is a child of the main window and is still shown after the dialog
        // closes.
        auto* shown = window.findChild<TfHelp*>();
        QVERIFY(shown != nullptr);
        QVERIFY(shown->isVisible());
        // The page is taken from the english folder; on failure the message prints the actual
        // path.
        QVERIFY2(shown->wb->source().toLocalFile().endsWith(QStringLiteral("/english/") + page),
                 qPrintable(shown->wb->source().toLocalFile()));
    }
};

CORVENA_GUARDED_TEST_MAIN(TestCatalogueDialogs)
#include "tst_CatalogueDialogs.moc"
