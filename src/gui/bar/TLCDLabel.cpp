/*
 * Draws a dot-matrix display. Text is rendered in a tiny monospace font into a grayscale image of
 * five by eight pixels per cell, and each pixel becomes a square dot, either lit or faint.
 * ShowValue formats a value and stores it through SetText, which repaints.
 */
#include "gui/bar/TLCDLabel.h"

#include <QPainter>

#include "core/common/TextFormat.h"

namespace corvena {

namespace {
constexpr int kDot = 2;
constexpr int kCellDots = 6;  // 5 columns of dots and a gap
constexpr int kRows = 9;
}  // namespace

TLCDLabel::TLCDLabel(int cells, QWidget* parent) : QWidget(parent), cells_(cells) {
    setMinimumSize(sizeHint());
}

QString TLCDLabel::Cells(double value, const QString& picture, int cells) {
    return FormatNumber(picture, value).rightJustified(cells, QLatin1Char(' '));
}

void TLCDLabel::ShowValue(double value, const QString& picture) {
    SetText(Cells(value, picture, cells_));
}

void TLCDLabel::SetText(const QString& text) {
    text_ = text;
    update();
}

QSize TLCDLabel::sizeHint() const {
    // With 16 cells the hint is 16 * 6 * 2 + 8 = 200 wide and 9 * 2 + 10 = 28 high.
    return {cells_ * kCellDots * kDot + 8, kRows * kDot + 10};
}

void TLCDLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x10, 0x14, 0x18));
    // The characters are drawn as a dot matrix: a small font, sampled per dot.
    QImage glyphs(cells_ * 5, 8, QImage::Format_Grayscale8);
    glyphs.fill(0);
    {
        QPainter text(&glyphs);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(8);
        font.setStyleStrategy(QFont::NoAntialias);
        text.setFont(font);
        text.setPen(Qt::white);
        // Only the rightmost cells are drawn, so a text longer than the display loses its left
        // end; a shorter text is padded on the left.
        const QString shown = text_.right(cells_).rightJustified(cells_, QLatin1Char(' '));
        for (int c = 0; c < cells_; ++c) {
            text.drawText(QRect(c * 5, 0, 5, 8), Qt::AlignCenter, shown.mid(c, 1));
        }
    }
    const int width = cells_ * kCellDots * kDot;
    const int left = (this->width() - width) / 2;
    const int top = (height() - kRows * kDot) / 2;
    QColor unlit = lit_;
    unlit.setAlpha(28);  // a faint matrix behind the lit dots
    for (int c = 0; c < cells_; ++c) {
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 8; ++y) {
                // A sample brighter than 100 of 255 counts as a lit dot.
                const bool on = qGray(glyphs.pixel(c * 5 + x, y)) > 100;
                // Each dot is kDot - 1 = 1 pixel square on a 2-pixel pitch, leaving a gap between
                // dots.
                painter.fillRect(left + (c * kCellDots + x) * kDot, top + y * kDot, kDot - 1,
                                 kDot - 1, on ? lit_ : unlit);
            }
        }
    }
}

}  // namespace corvena
