/*
 * Checks how grid rows map to order entries: GridRows lays out a title row, one row per entry and
 * a trailing empty row, and tells which entry a row shows. TStringGridTuraModel exposes the same
 * grid as Qt model rows that start after the title. A clicked model index must therefore convert
 * to the grid row that the line operations expect.
 */
#include <QtTest>

#include "core/bar/GridRows.h"
#include "core/bar/TStringGridTuraModel.h"
#include "core/common/NoId.h"

using namespace corvena;

class TestGridRows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Row 0 is the title, rows 1 .. n the entries, row n + 1 the empty last row.
    void entryOfARow_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("entry");  // -1: the row shows no entry
        QTest::newRow("title of an empty grid") << 0 << 0 << -1;
        QTest::newRow("empty row of an empty grid") << 0 << 1 << -1;
        QTest::newRow("title") << 3 << 0 << -1;
        QTest::newRow("first entry") << 3 << 1 << 0;
        QTest::newRow("last entry") << 3 << 3 << 2;
        QTest::newRow("the empty last row") << 3 << 4 << -1;
        QTest::newRow("beyond the grid") << 3 << 9 << -1;
        QTest::newRow("negative") << 3 << -1 << -1;
    }
    void entryOfARow() {
        QFETCH(int, entries);
        QFETCH(int, row);
        QFETCH(int, entry);
        const GridRows rows(entries);
        // The grid has two rows besides the entries: with 3 entries it has 5 rows, with the title
        // at 0 and the empty row at 4.
        QCOMPARE(rows.Count(), entries + 2);
        const std::optional<qsizetype> shown = rows.Entry(row);
        QCOMPARE(shown.has_value(), entry >= 0);
        if (shown) {
            QCOMPARE(*shown, qsizetype(entry));
        }
    }

    // A clicked model index names the grid row the operations take.
    void modelIndexesNameGridRows() {
        TStringGridTuraModel grid;
        grid.AddLine(1, QStringLiteral("A"), 1, 1);
        grid.AddLine(2, QStringLiteral("B"), 2, 1);
        QCOMPARE(grid.rowCount(), 3);  // two lines and the empty row; the title is the header
        // RowCount counts the title too, so two lines, the title and the empty row make 4.
        QCOMPARE(grid.RowCount(), 4);
        for (int modelRow = 0; modelRow < grid.rowCount(); ++modelRow) {
            const QModelIndex index = grid.index(modelRow, TStringGridTuraModel::ColName);
            const int row = TStringGridTuraModel::GridRow(index);
            // GridRow adds one for the title, so model row 0 is grid row 1.
            QCOMPARE(row, modelRow + 1);
            QCOMPARE(grid.LineName(row), index.data().toString());
        }
        QCOMPARE(grid.LineMenuId(TStringGridTuraModel::GridRow(grid.index(2, 0))), NO_ID);
        // Model row 0 is grid row 1, line A with quantity 1; lowering it by 1 removes the line and
        // B moves up to row 1.
        grid.DecreaseLine(TStringGridTuraModel::GridRow(grid.index(0, 0)), 1);
        QCOMPARE(grid.LineName(1), QStringLiteral("B"));
    }
};

QTEST_GUILESS_MAIN(TestGridRows)
#include "tst_GridRows.moc"
