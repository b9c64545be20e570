#pragma once

#include <QHeaderView>

namespace corvena {

// The column headings of the list grids. Qt measures every heading in bold, so that a
// heading it highlights still fits; the grids give their columns set widths, so a
// heading is measured in its own font, and no bold font is set up before one is shown.
// Columns sized to their contents keep Qt's measure.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

}  // namespace corvena
