#pragma once

#include <QModelIndex>
#include <optional>

namespace corvena {

// The row numbering the bar's grids and their operations use: row 0 is the title row,
// rows 1 .. n show the n entries and row n + 1 is always empty. The models hold only
// their entries; this is the one place that maps grid rows to entries and back.
class GridRows {
public:
    explicit constexpr GridRows(qsizetype entries) : entries_(entries) {}

    // Title, entries and the empty last row: 2 for a grid without entries.
    constexpr int Count() const { return static_cast<int>(entries_) + 2; }
    // The entry a grid row shows; none for the title, the empty last row and beyond.
    constexpr std::optional<qsizetype> Entry(int row) const {
        if (row < 1 || row > entries_) {
            return std::nullopt;
        }
        return row - 1;
    }
    // The model shows the entries and the empty row; its header is the title row.
    static constexpr int OfModelRow(int modelRow) { return modelRow + 1; }
    static int OfIndex(const QModelIndex& index) { return OfModelRow(index.row()); }

private:
    qsizetype entries_;
};

}  // namespace corvena
