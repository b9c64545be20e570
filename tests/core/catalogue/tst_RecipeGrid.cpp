/*
 * Tests the ingredient grid of a recipe by adding, decreasing, deleting and clearing rows through
 * TStringGridItems, then reading the result back as text cell by cell. Row 0 is a header, each
 * line holds id, name and quantity, and the grid must always end in exactly one empty row. The
 * shape is checked after every step, so a call order that breaks it fails at that step rather than
 * at the end.
 */
#include <QtTest>

#include "core/catalogue/TStringGridItems.h"

using namespace corvena;

namespace {

// The grid as text: "id:name:quantity" per row below the header, "-" for an empty row.
QStringList Rows(const TStringGridItems& grid) {
    // Starts at 1 to skip the header; a row counts as empty only when its id, name and quantity
    // are all blank.
    QStringList rows;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const QString id = grid.Cell(r, 0);
        rows << (id.isEmpty() && grid.Cell(r, 1).isEmpty() && grid.Cell(r, 2).isEmpty()
                     ? QStringLiteral("-")
                     : id + QLatin1Char(':') + grid.Cell(r, 1) + QLatin1Char(':') +
                           grid.Cell(r, 2));
    }
    return rows;
}

}  // namespace

class TestRecipeGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new grid holds the header plus one empty row, and that empty row is not counted as a line.
    void startsWithOneEmptyRow() {
        TStringGridItems grid;
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(Rows(grid), QStringList{QStringLiteral("-")});
        QVERIFY(grid.Lines().isEmpty());
    }

    // Steps: "a id qty" adds, "c row" clicks (decrease by 1), "d row" deletes the row,
    // "x" clears.
    void clickRules_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("rows");
        // Adding an id already present sums into its row: 1 + 0.5 gives 1.5, and 0.1 + 0.2 must
        // show 0.3, not the raw double sum.
        QTest::newRow("adding the same item adds to its line")
            << QStringList{"a 7 1", "a 8 0.25", "a 7 0.5"}
            << QStringList{"7:item7:1.5", "8:item8:0.25", "-"};
        QTest::newRow("a tenth and two tenths make three tenths")
            << QStringList{"a 7 0.1", "a 7 0.2"} << QStringList{"7:item7:0.3", "-"};
        // A click takes 1 off. A line at 1 or 0.5 then falls to zero or below, its row goes, and
        // later rows move up.
        QTest::newRow("3 clicked leaves 2")
            << QStringList{"a 7 3", "c 1"} << QStringList{"7:item7:2", "-"};
        QTest::newRow("1 clicked goes")
            << QStringList{"a 7 1", "a 8 2", "c 1"} << QStringList{"8:item8:2", "-"};
        QTest::newRow("0.5 clicked goes") << QStringList{"a 7 0.5", "c 1"} << QStringList{"-"};
        QTest::newRow("the empty last row changes nothing")
            << QStringList{"a 7 2", "c 2"} << QStringList{"7:item7:2", "-"};
        QTest::newRow("the header changes nothing")
            << QStringList{"a 7 2", "c 0", "d 0"} << QStringList{"7:item7:2", "-"};
        QTest::newRow("removing the last line keeps one empty row")
            << QStringList{"a 7 1", "a 8 1", "c 2", "c 1"} << QStringList{"-"};
        // Row 2 here is the empty row, so deleting it leaves the grid as it was.
        QTest::newRow("deleting the last row clears it and keeps it")
            << QStringList{"a 7 1", "d 2"} << QStringList{"7:item7:1", "-"};
        QTest::newRow("deleting a middle row removes it")
            << QStringList{"a 7 1", "a 8 1", "a 9 1", "d 2"}
            << QStringList{"7:item7:1", "9:item9:1", "-"};
        QTest::newRow("a line after removals goes into the empty row")
            << QStringList{"a 7 1", "c 1", "a 8 4"} << QStringList{"8:item8:4", "-"};
        QTest::newRow("clear") << QStringList{"a 7 1", "a 8 1", "x"} << QStringList{"-"};
        QTest::newRow("rows beyond the grid change nothing")
            << QStringList{"a 7 1", "c 9", "d 9"} << QStringList{"7:item7:1", "-"};
    }

    void clickRules() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, rows);
        TStringGridItems grid;
        // Each step is split on spaces; "a" reads an id and a quantity, and any letter other than
        // a, c or d clears the grid.
        for (const QString& step : steps) {
            const QStringList p = step.split(QLatin1Char(' '));
            if (p.at(0) == QLatin1String("a")) {
                grid.AddIngredient(p.at(1).toInt(), QStringLiteral("item") + p.at(1),
                                   p.at(2).toDouble());
            } else if (p.at(0) == QLatin1String("c")) {
                grid.DecreaseIngredient(p.at(1).toInt(), 1);
            } else if (p.at(0) == QLatin1String("d")) {
                grid.DeleteRow(p.at(1).toInt());
            } else {
                grid.ClearIngredients();
            }
            // Always exactly one empty row at the end.
            QCOMPARE(Rows(grid).last(), QStringLiteral("-"));
            QCOMPARE(Rows(grid).count(QStringLiteral("-")), 1);
            // The model rowCount leaves out the header that RowCount includes: header, one line
            // and the empty row give 2 and 3.
            QCOMPARE(grid.rowCount(), grid.RowCount() - 1);
        }
        QCOMPARE(Rows(grid), rows);
        // Lines holds only filled rows, one fewer than the text rows with their trailing "-".
        QCOMPARE(grid.Lines().size(), rows.size() - 1);
    }
};

QTEST_GUILESS_MAIN(TestRecipeGrid)
#include "tst_RecipeGrid.moc"
