/*
 * Column headings that report each heading's size without the base view's bold measure. A size
 * hint from the model wins; otherwise the heading is measured from its own font, text, icon and
 * sort-arrow room. Columns that resize to their contents, and a header with no model, keep the
 * base measure.
 */
#include "gui/shell/GridHeader.h"

#include <QFontMetrics>
#include <QIcon>
#include <QStyle>
#include <QStyleOptionHeader>

namespace corvena {

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // As the table view's own heading row.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const {
    const QAbstractItemModel* source = model();
    // With no model there is nothing to read, and contents-sized columns keep Qt's measure.
    if (source == nullptr || sectionResizeMode(logicalIndex) == ResizeToContents) {
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    }
    // A size the model gives for the heading is used as it stands, with no measuring.
    const QVariant hint = source->headerData(logicalIndex, orientation(), Qt::SizeHintRole);
    if (hint.isValid()) {
        return hint.toSize();
    }
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    // The model's font for this heading when it gives one that converts, otherwise the header's
    // own font.
    const QVariant font = source->headerData(logicalIndex, orientation(), Qt::FontRole);
    option.fontMetrics = QFontMetrics(
        font.isValid() && font.canConvert<QFont>() ? font.value<QFont>() : this->font());
    option.text = source->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    option.icon =
        source->headerData(logicalIndex, orientation(), Qt::DecorationRole).value<QIcon>();
    // An arrow is measured whenever sort indicators are on, so the width is the same for sorted
    // and unsorted columns.
    if (isSortIndicatorShown()) {
        option.sortIndicator = QStyleOptionHeader::SortDown;
    }
    QSize size = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    // Room for the arrow: a square as wide as the section is high, plus the header margin.
    if (isSortIndicatorShown()) {
        size.rwidth() +=
            size.height() + style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    }
    return size;
}

}  // namespace corvena
