// corvena-test: database
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "core/language/CodePage.h"
#include "core/language/TextTable.h"
#include "gui/language/LanguageApplier.h"
#include "gui/language/TFlabel.h"
#include "gui/main/TopMenus.h"
#include "gui/staff/LoginScreen.h"
#include "support/Named.h"
#include "support/StationFixture.h"

using namespace corvena;

namespace {

// Reads a shipped language file from the test source data, decodes it as Windows-1250, turns CRLF
// into LF and splits it, so element i is entry i of the file, the same index the station uses for
// its text table; a final line ending leaves one empty element at the end.
QStringList DeliveredLines(const QString& file) {
    QFile f(test::TestProgramFolder::SourceData(QStringLiteral("language/") + file));
    f.open(QIODevice::ReadOnly);
    QString text = CodePage::Decode(f.readAll(), QStringLiteral("WINDOWS-1250"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(QLatin1Char('\n'));
}

}  // namespace

class TestLanguageApply : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A copy of english.dat cut to its first 200 entries is loaded at startup; the station reports
    // one error, and the entries it read before that error still reach their controls.
    void shortLanguageFileStopsAtTheMissingLine() {
        test::StationFixture station({}, false);
        const QStringList english = DeliveredLines(QStringLiteral("english.dat"));
        QByteArray shortFile;
        for (int i = 0; i < 200; ++i) {
            // Each entry is written back with the CRLF ending that DeliveredLines strips, so the
            // short file has the same layout as the shipped one.
            shortFile += english.at(i).toLatin1() + "\r\n";
        }
        station.folder.Write(QStringLiteral("language/short.dat"), shortFile);
        station.folder.Write(QStringLiteral("language/short.server"), "a\r\nb\r\nc\r\nd\r\ne\r\n");
        // The language is set before Start, so short.dat is the file the station loads when it
        // starts.
        station.SetUserValue(QStringLiteral("language"), QStringLiteral("short.dat"));
        station.Start();
        TfMainMenu& window = station.Window();
        // The missing entry is reported once, through the prompts, and the window is still built.
        QCOMPARE(station.prompts->errors,
                 QStringList{QStringLiteral("List index out of bounds (201)")});
        // Lines before the missing one are on their controls ...
        QCOMPARE(test::Named<QLabel>(window.Screens().Login(), QStringLiteral("LabelLoginUserName"))
                     ->text(),
                 english.at(89));
        QCOMPARE(
            test::Named<QPushButton>(window.Screens().Login(), QStringLiteral("btnLogout"))->text(),
            english.at(92));
        // Tooltips come from the same table as captions: index 120 is the employees button's hint.
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("btnMenuEmployee"))->toolTip(),
                 english.at(120));
        // ... the later ones keep what they had.
        QCOMPARE(test::Named<QLabel>(&window, QStringLiteral("labMenureports"))->text(),
                 QStringLiteral("Izvestaji  "));
        // Menu entries past the failure keep their design-time captions.
        QCOMPARE(window.Menus()->Item(QStringLiteral("Zaposleni1"))->text(),
                 QStringLiteral("Zaposleni"));
        QCOMPARE(test::Named<QLabel>(&window, QStringLiteral("labMenuAbout"))->text(),
                 QStringLiteral("About"));
    }

    // The shipped Serbian file must load without errors, and the station's texts must match the
    // test's own Windows-1250 decoding entry for entry.
    void serbianInWindows1250ShowsItsLetters() {
        test::StationFixture station({}, false);
        station.SetUserValue(QStringLiteral("language"), QStringLiteral("serbian.dat"));
        station.Start();
        QVERIFY(station.prompts->errors.isEmpty());
        const QStringList serbian = DeliveredLines(QStringLiteral("serbian.dat"));
        TfMainMenu& window = station.Window();
        QCOMPARE(test::Named<QLabel>(window.Screens().Login(), QStringLiteral("LabelLoginUserName"))
                     ->text(),
                 serbian.at(89));
        QCOMPARE(window.Menus()->Item(QStringLiteral("Zaposleni1"))->text(), serbian.at(231));
        const QString employeesHint =
            window.findChild<QWidget*>(QStringLiteral("btnMenuEmployee"))->toolTip();
        QCOMPARE(employeesHint, serbian.at(120));
        // The file holds letters outside ASCII, and they arrive as themselves.
        QString all = serbian.join(QLatin1Char('\n'));
        // At least one of these two letters must be present, which proves the file really holds
        // non-ASCII text for the check below to cover.
        QVERIFY(all.contains(QChar(0x010D)) || all.contains(QChar(0x0161)));  // č or š
        // No U+FFFD replacement character means every byte decoded to a real letter.
        QVERIFY(!all.contains(QChar(0xFFFD)));
        // The station's own table agrees with the test's decoding at index 231, so both read the
        // file with the same code page.
        QVERIFY(station.Context().Texts().Line(231) == serbian.at(231));
    }

    // A TFlabel whose item index is -1 keeps its own caption; one with index 1 takes entry 1 of
    // the table ("one").
    void labelsWithANegativeItemKeepTheirCaption() {
        QWidget window;
        auto* fixed =
            new TFlabel(QStringLiteral("FlabelFixed"), -1, QStringLiteral("own"), &window);
        auto* shown = new TFlabel(QStringLiteral("FlabelShown"), 1, QStringLiteral("old"), &window);
        TextTable lines;
        lines.SetLines({QStringLiteral("zero"), QStringLiteral("one")});
        LanguageApplier::ApplyLabels(&window, lines);
        QCOMPARE(fixed->text(), QStringLiteral("own"));
        QCOMPARE(shown->text(), QStringLiteral("one"));
    }

    // With tax placeholders on, every entry stays (7 in the header menu, 5 in the body menu); with
    // them off, one entry leaves each menu (6 and 4).
    void taxEntriesOfTheBillMenus_data() {
        QTest::addColumn<bool>("withTax");
        QTest::addColumn<int>("headerEntries");
        QTest::addColumn<int>("bodyEntries");
        QTest::newRow("tax placeholders on") << true << 7 << 5;
        QTest::newRow("tax placeholders off") << false << 6 << 4;
    }
    void taxEntriesOfTheBillMenus() {
        QFETCH(bool, withTax);
        QFETCH(int, headerEntries);
        QFETCH(int, bodyEntries);
        QWidget window;
        auto* header = new QMenu(&window);
        header->setObjectName(QStringLiteral("billHeaderPopUp"));
        for (int i = 0; i < 7; ++i) {
            header->addAction(QStringLiteral("h%1").arg(i));
        }
        auto* body = new QMenu(&window);
        body->setObjectName(QStringLiteral("billBodyPopUp"));
        for (int i = 0; i < 5; ++i) {
            body->addAction(QStringLiteral("b%1").arg(i));
        }
        TextTable lines;
        QStringList texts;
        // 280 entries named by their index, so each caption shows which entry it came from, e.g.
        // "L42" is index 42.
        for (int i = 0; i < 280; ++i) {
            texts << QStringLiteral("L%1").arg(i);
        }
        lines.SetLines(texts);
        // Applying twice checks that a second apply to menus already trimmed removes nothing more
        // and gives the same captions.
        for (int apply = 0; apply < 2; ++apply) {  // the second apply finds the menus as left
            LanguageApplier::ApplyBillMenus(&window, lines, withTax);
            QCOMPARE(header->actions().size(), headerEntries);
            QCOMPARE(body->actions().size(), bodyEntries);
            QCOMPARE(body->actions().at(2)->text(), QStringLiteral("L42"));
            // The tax entry sits between these two: with tax, body positions 3 and 4 show L276 and
            // L278; without it, L278 moves up to position 3.
            QCOMPARE(body->actions().at(3)->text(),
                     withTax ? QStringLiteral("L276") : QStringLiteral("L278"));
            if (withTax) {
                QCOMPARE(header->actions().at(6)->text(), QStringLiteral("L277"));
                QCOMPARE(body->actions().at(4)->text(), QStringLiteral("L278"));
            }
        }
    }
};

QTEST_MAIN(TestLanguageApply)
#include "tst_LanguageApply.moc"
