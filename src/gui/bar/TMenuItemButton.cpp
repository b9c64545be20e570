/*
 * A fixed-size menu-item button that keeps the item's id, name, group, price and row stamp, and
 * can draw a picture beside, above or below its caption. SetPicture renders the picture into a
 * glyph image and records the alignment. paintEvent then lets the style draw only the frame and
 * places the glyph and caption itself, using the rectangles from GlyphAndCaption. Without a
 * picture, the button paints as a plain tool button.
 */
#include "gui/bar/TMenuItemButton.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

#include "core/bar/MenuItemEntry.h"

namespace corvena {

namespace {
// Between the glyph and the caption, as the flat buttons keep it.
constexpr int kSpacing = 4;
}  // namespace

TMenuItemButton::TMenuItemButton(const MenuItemEntry& item, QSize size, QWidget* parent)
    : QToolButton(parent),
      menuId(item.id),
      itemName(item.name),
      groupId(item.groupId),
      price(item.price),
      rowStamp(item.rowStamp) {
    setFixedSize(size);
    QFont f(QStringLiteral("Arial"));
    setFont(f);
    setText(item.name.left(16));
    setToolTip(item.name);
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void TMenuItemButton::SetPicture(const QImage& picture, const QString& align) {
    const int buttonHeight = height();
    const bool vertical = align == QStringLiteral("top") || align == QStringLiteral("bottom");
    // For a button 80 high, the glyph is 60 rows high above or below the caption and 77 rows
    // beside it; max keeps the image at least one row high on very low buttons.
    QImage glyph(picture.width(), std::max(1, buttonHeight - (vertical ? 20 : 3)),
                 QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    // Stretched into (0, 3)-(width, height - 20) or (0, 0)-(width, height - 3), right and
    // bottom edges excluded.
    const QRect target = vertical ? QRect(0, 3, picture.width(), buttonHeight - 23)
                                  : QRect(0, 0, picture.width(), buttonHeight - 3);
    painter.drawImage(target, picture);
    painter.end();
    glyph_ = glyph;
    align_ = align;
    setIcon(QIcon(QPixmap::fromImage(glyph)));
    setProperty("pictureAlign", align);
    update();
}

void TMenuItemButton::GlyphAndCaption(QRect* glyph, QRect* caption) const {
    const QFontMetrics metrics(font());
    const int w = width();
    const int h = height();
    const QSize g = glyph_.size();
    if (align_ == QStringLiteral("top") || align_ == QStringLiteral("bottom")) {
        // Glyph and caption centred as one block; the glyph stays whole when the caption
        // does not quite fit.
        const int textHeight = metrics.height();
        // The block is centred vertically. With h 80, glyph 60 and text 16, top is (80 - 80) / 2 =
        // 0: for "top" the glyph sits at 0 and the caption at 64, and for "bottom" the glyph sits
        // at 20 and the caption at 0.
        const int top = (h - (g.height() + kSpacing + textHeight)) / 2;
        const bool above = align_ == QStringLiteral("top");
        const int glyphTop =
            std::clamp(above ? top : top + textHeight + kSpacing, 0, h - g.height());
        const int textTop = above ? glyphTop + g.height() + kSpacing
                                  : std::max(0, glyphTop - kSpacing - textHeight);
        *glyph = QRect(QPoint((w - g.width()) / 2, glyphTop), g);
        *caption = QRect(0, textTop, w, textHeight);
        return;
    }
    // The caption width is capped at the button width, and left never goes below zero, so a glyph
    // and caption wider than the button start at the left edge.
    const int textWidth = std::min(metrics.horizontalAdvance(text()), w);
    const int left = std::max(0, (w - (g.width() + kSpacing + textWidth)) / 2);
    const bool right = align_ == QStringLiteral("right");
    const int glyphLeft = right ? left + textWidth + kSpacing : left;
    const int textLeft = right ? left : left + g.width() + kSpacing;
    *glyph = QRect(QPoint(glyphLeft, (h - g.height()) / 2), g);
    *caption = QRect(textLeft, 0, textWidth, h);
}

void TMenuItemButton::paintEvent(QPaintEvent* event) {
    if (glyph_.isNull()) {
        QToolButton::paintEvent(event);
        return;
    }
    // The frame as the style draws it; the glyph and the caption where the setting says.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Text and icon are cleared so the style paints only the frame.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    QRect glyph;
    QRect caption;
    GlyphAndCaption(&glyph, &caption);
    painter.drawImage(glyph.topLeft(), glyph_);
    // A disabled button takes the palette's disabled text colour.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace corvena
