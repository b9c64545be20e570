#include "gui/shell/BarChartView.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <utility>

namespace corvena {

namespace {

// Room above the tallest bar (and below the lowest) for its value.
constexpr qreal kHeadroom = 0.1;
// The axis aims at this many ticks; round steps give between 4 and 7.
constexpr int kTicks = 5;
// Keeps a division that lands on a tick from rounding to the next one.
constexpr qreal kTickSlack = 1e-9;

// The white card the chart is drawn on, inside a band of the window's colour.
constexpr int kCardMargin = 10;
constexpr qreal kCardRadius = 5;
constexpr int kInnerMargin = 20;
constexpr qreal kTickLabelGap = 5;

// A bar takes this share of its slot, centred in it.
constexpr qreal kBarWidth = 0.15;
// Narrower bars are still drawn one pixel wide, so that a month bill by bill shows.
constexpr qreal kMinBarPixels = 1.0;
// From this width on a bar is shaded from light at the top to its colour at the foot.
constexpr qreal kGradientPixels = 3.0;
constexpr int kGradientLighter = 160;
// Gap kept between neighbouring texts; a text that would come closer is left out.
constexpr qreal kTextGap = 6.0;
constexpr qreal kMarkLift = 2.0;
// Slots narrower than this overlap their bars, so a value would name none of them.
constexpr qreal kMinMarkSlot = 2.0;

constexpr QRgb kCard = 0xffffffff;
constexpr QRgb kGrid = 0xffe2e2e2;
constexpr QRgb kAxis = 0xffd6d6d6;
constexpr QRgb kText = 0xff404044;

constexpr std::array<QRgb, 12> kPalette = {
    0xff4e79a7, 0xfff28e2b, 0xffe15759, 0xff76b7b2, 0xff59a14f, 0xffedc948,
    0xffb07aa1, 0xffff9da7, 0xff9c755f, 0xff6b8e23, 0xff1f77b4, 0xffd62728,
};

// 1, 2 or 5 times a power of ten: the first not below `x` when `ceiling`, otherwise
// the nearest.
qreal NiceNumber(qreal x, bool ceiling) {
    const qreal power = std::pow(10.0, std::floor(std::log10(x)));
    const qreal q = x / power;
    qreal nice = 10;
    if (ceiling) {
        nice = q <= 1 ? 1 : q <= 2 ? 2 : q <= 5 ? 5 : 10;
    } else {
        nice = q < 1.5 ? 1 : q < 3 ? 2 : q < 7 ? 5 : 10;
    }
    return nice * power;
}

}  // namespace

BarChartView::BarChartView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // paintEvent covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FitAxis();
    Relayout();
}

QColor BarChartView::ColorOf(int bar) {
    return QColor::fromRgb(kPalette.at(static_cast<std::size_t>(bar) % kPalette.size()));
}

void BarChartView::SetBars(QList<qreal> values, QStringList labels, MarkText markText) {
    values_ = std::move(values);
    labels_ = std::move(labels);
    markText_ = std::move(markText);
    FitAxis();
    Relayout();
    update();
}

QSize BarChartView::sizeHint() const {
    return {480, 320};
}

void BarChartView::FitAxis() {
    qreal low = 0;
    qreal high = 0;
    for (const qreal v : values_) {
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    // No bars, or all zero: an axis from 0 to 1.
    qreal from = 0;
    qreal to = 1;
    if (high > low) {
        const qreal span = high - low;
        from = low < 0 ? low - span * kHeadroom : 0;
        to = high + span * kHeadroom;
    }
    // Loose round numbers: both ends on a tick, a step of 1, 2 or 5 times a power of ten.
    step_ = NiceNumber(NiceNumber(to - from, true) / (kTicks - 1), false);
    lowTick_ = static_cast<int>(std::floor(from / step_ + kTickSlack));
    const int highTick = static_cast<int>(std::ceil(to / step_ - kTickSlack));
    tickCount_ = highTick - lowTick_ + 1;
    low_ = lowTick_ * step_;
    high_ = highTick * step_;
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step_) + kTickSlack)));
    tickLabels_.clear();
    for (int k = 0; k < tickCount_; ++k) {
        tickLabels_ << QString::number((lowTick_ + k) * step_, 'f', decimals);
    }
}

void BarChartView::Relayout() {
    const QFontMetricsF metrics(font());
    tickLabelWidth_ = 0;
    for (const QString& text : tickLabels_) {
        tickLabelWidth_ = std::max(tickLabelWidth_, metrics.horizontalAdvance(text));
    }
    // Whole pixels, so that the grid lines and the frame fall on pixel rows and columns.
    const QRectF content =
        QRectF(rect()).adjusted(kCardMargin + kInnerMargin, kCardMargin + kInnerMargin,
                                -kCardMargin - kInnerMargin, -kCardMargin - kInnerMargin);
    const qreal left = std::round(content.left() + tickLabelWidth_ + kTickLabelGap);
    // Half a line above for the top tick's text, a line below for the bars' labels.
    const qreal top = std::round(content.top() + metrics.height() / 2);
    const qreal right = std::max(left, std::round(content.right()));
    const qreal bottom = std::max(top, std::round(content.bottom() - metrics.height() - kTextGap));
    plot_ = QRectF(QPointF(left, top), QPointF(right, bottom));
}

void BarChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void BarChartView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        Relayout();
        update();
    }
}

qreal BarChartView::Slot() const {
    return values_.isEmpty() ? 0 : plot_.width() / values_.size();
}

qreal BarChartView::CentreOf(int bar) const {
    return plot_.left() + (bar + 0.5) * Slot();
}

qreal BarChartView::YOf(qreal value) const {
    const qreal clamped = std::isfinite(value) ? std::clamp(value, low_, high_) : 0;
    return plot_.bottom() - (clamped - low_) / (high_ - low_) * plot_.height();
}

QRectF BarChartView::BarRect(int bar) const {
    const qreal barWidth = std::max(Slot() * kBarWidth, kMinBarPixels);
    const qreal centre = CentreOf(bar);
    const qreal base = YOf(0);
    const qreal top = YOf(values_.at(bar));
    return QRectF(centre - barWidth / 2, std::min(base, top), barWidth, std::abs(base - top));
}

void BarChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintFrame(painter);
    PaintAxis(painter);
    if (values_.isEmpty()) {
        return;
    }
    PaintBars(painter);
    painter.setFont(font());
    painter.setPen(QColor::fromRgb(kText));
    PaintMarks(painter);
    PaintLabels(painter);
}

void BarChartView::PaintFrame(QPainter& painter) const {
    painter.fillRect(rect(), palette().color(QPalette::Window));
    {
        QPainterPath card;
        card.addRoundedRect(
            QRectF(rect()).adjusted(kCardMargin, kCardMargin, -kCardMargin, -kCardMargin),
            kCardRadius, kCardRadius);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(card, QColor::fromRgb(kCard));
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    painter.setPen(QColor::fromRgb(kGrid));
    for (int k = 0; k < tickCount_; ++k) {
        const qreal y = std::round(YOf((lowTick_ + k) * step_));
        painter.drawLine(QPointF(plot_.left(), y), QPointF(plot_.right(), y));
    }
    painter.drawLine(plot_.topRight(), plot_.bottomRight());
    painter.setPen(QColor::fromRgb(kAxis));
    painter.drawLine(plot_.topLeft(), plot_.bottomLeft());
}

void BarChartView::PaintAxis(QPainter& painter) const {
    painter.setFont(font());
    painter.setPen(QColor::fromRgb(kText));
    const QFontMetricsF metrics(font());
    // The text's middle on its grid line, its right end beside the axis.
    const qreal lift = (metrics.ascent() - metrics.descent()) / 2;
    for (int k = 0; k < tickCount_; ++k) {
        const QString& text = tickLabels_.at(k);
        const qreal y = std::round(YOf((lowTick_ + k) * step_));
        painter.drawText(
            QPointF(plot_.left() - kTickLabelGap - metrics.horizontalAdvance(text), y + lift),
            text);
    }
}

void BarChartView::PaintBars(QPainter& painter) const {
    const bool shaded = Slot() * kBarWidth >= kGradientPixels;
    // A bar standing for a whole pixel column fills exactly that column.
    const auto paintBar = [&](int i, int column = INT_MIN) {
        QRectF bar = BarRect(i);
        if (column != INT_MIN) {
            bar.setLeft(column);
            bar.setWidth(1);
        }
        const QColor colour = ColorOf(i);
        if (shaded) {
            QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
            gradient.setColorAt(0, colour.lighter(kGradientLighter));
            gradient.setColorAt(1, colour);
            painter.fillRect(bar, gradient);
        } else {
            painter.fillRect(bar, colour);
        }
    };
    if (Slot() >= kMinBarPixels) {
        for (int i = 0; i < Count(); ++i) {
            paintBar(i);
        }
        return;
    }
    // Many bars to a pixel column: the highest and the lowest of each column are the ones
    // that show, so only they are drawn.
    int column = INT_MIN;
    int highest = -1;
    int lowest = -1;
    const auto paintColumn = [&] {
        for (const int i : {highest, lowest}) {
            if (i >= 0) {
                paintBar(i, column);
            }
        }
    };
    for (int i = 0; i < Count(); ++i) {
        // Where BarRect(i) starts: bars this narrow are drawn a pixel wide.
        const int at = static_cast<int>(std::floor(CentreOf(i) - kMinBarPixels / 2));
        if (at != column) {
            paintColumn();
            column = at;
            highest = -1;
            lowest = -1;
        }
        const qreal v = values_.at(i);
        if (v >= 0 && (highest < 0 || v > values_.at(highest))) {
            highest = i;
        } else if (v < 0 && (lowest < 0 || v < values_.at(lowest))) {
            lowest = i;
        }
    }
    paintColumn();
}

void BarChartView::PaintMarks(QPainter& painter) const {
    if (!markText_ || Slot() < kMinMarkSlot) {
        return;
    }
    const QFontMetricsF metrics(painter.font());
    qreal freeFrom = -1e9;
    qreal tryFrom = freeFrom;
    for (int i = 0; i < Count(); ++i) {
        const QRectF bar = BarRect(i);
        if (bar.center().x() < tryFrom) {
            continue;
        }
        const QString text = markText_(i);
        const qreal textWidth = metrics.horizontalAdvance(text);
        const qreal left = bar.center().x() - textWidth / 2;
        if (left < freeFrom) {
            // A text as wide needs its centre this far on: no need to measure before.
            tryFrom = freeFrom + textWidth / 2;
            continue;
        }
        const qreal foot = values_.at(i) < 0 ? bar.bottom() + metrics.ascent() + kMarkLift
                                             : bar.top() - kMarkLift - metrics.descent();
        painter.drawText(QPointF(left, foot), text);
        freeFrom = left + textWidth + kTextGap;
        tryFrom = freeFrom;
    }
}

void BarChartView::PaintLabels(QPainter& painter) const {
    const QFontMetricsF metrics(painter.font());
    const qreal baseline = plot_.bottom() + kTextGap + metrics.ascent();
    // A label may reach past the plot's right end, up to the card's.
    const qreal rightEnd = width() - kCardMargin - kTextGap;
    qreal freeFrom = -1e9;
    qreal tryFrom = freeFrom;
    for (int i = 0; i < Count(); ++i) {
        const qreal centre = CentreOf(i);
        if (centre < tryFrom) {
            continue;
        }
        const QString text = labels_.value(i);
        const qreal textWidth = metrics.horizontalAdvance(text);
        const qreal left = std::clamp(centre - textWidth / 2, plot_.left(),
                                      std::max(plot_.left(), rightEnd - textWidth));
        if (left < freeFrom) {
            tryFrom = freeFrom + textWidth / 2;
            continue;
        }
        painter.drawText(QPointF(left, baseline), text);
        freeFrom = left + textWidth + kTextGap;
        tryFrom = freeFrom;
    }
}

}  // namespace corvena
