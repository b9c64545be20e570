#include "gui/shell/FlatBarsItem.h"

#include <QChart>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <utility>

namespace corvena {

namespace {

// A bar takes this share of its slot, centred in it.
constexpr qreal kBarWidth = 0.15;
// Narrower bars are still drawn one pixel wide, so that a month bill by bill shows.
constexpr qreal kMinBarPixels = 1.0;
// From this width on a bar is shaded from light at the top to its colour at the foot.
constexpr qreal kGradientPixels = 3.0;
constexpr qreal kGradientLighter = 160;
// Gap kept between neighbouring texts; a text that would come closer is left out.
constexpr qreal kTextGap = 6.0;
constexpr qreal kMarkLift = 2.0;
// Slots narrower than this overlap their bars, so a value would name none of them.
constexpr qreal kMinMarkSlot = 2.0;

constexpr std::array<QRgb, 12> kPalette = {
    0xff4e79a7, 0xfff28e2b, 0xffe15759, 0xff76b7b2, 0xff59a14f, 0xffedc948,
    0xffb07aa1, 0xffff9da7, 0xff9c755f, 0xff6b8e23, 0xff1f77b4, 0xffd62728,
};

}  // namespace

FlatBarsItem::FlatBarsItem(QChart* chart, QList<qreal> values, QStringList labels,
                           MarkText markText)
    : QGraphicsObject(chart),
      chart_(chart),
      values_(std::move(values)),
      labels_(std::move(labels)),
      markText_(std::move(markText)) {
    setZValue(1);
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        prepareGeometryChange();
        update();
    });
}

QColor FlatBarsItem::ColorOf(int bar) {
    return QColor::fromRgb(kPalette.at(static_cast<std::size_t>(bar) % kPalette.size()));
}

void FlatBarsItem::SetRange(qreal low, qreal high) {
    low_ = low;
    high_ = high > low ? high : low + 1;
    update();
}

void FlatBarsItem::SetTextStyle(const QFont& font, const QColor& colour) {
    font_ = font;
    textColour_ = colour;
    update();
}

QRectF FlatBarsItem::boundingRect() const {
    return chart_->rect();
}

qreal FlatBarsItem::Slot() const {
    return values_.isEmpty() ? 0 : chart_->plotArea().width() / values_.size();
}

qreal FlatBarsItem::YOf(qreal value) const {
    const QRectF plot = chart_->plotArea();
    const qreal clamped = std::clamp(value, low_, high_);
    return plot.bottom() - (clamped - low_) / (high_ - low_) * plot.height();
}

QRectF FlatBarsItem::BarRect(int bar) const {
    const QRectF plot = chart_->plotArea();
    const qreal slot = Slot();
    const qreal width = std::max(slot * kBarWidth, kMinBarPixels);
    const qreal centre = plot.left() + (bar + 0.5) * slot;
    const qreal base = YOf(std::clamp<qreal>(0, low_, high_));
    const qreal top = YOf(values_.at(bar));
    return QRectF(centre - width / 2, std::min(base, top), width, std::abs(base - top));
}

void FlatBarsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (values_.isEmpty()) {
        return;
    }
    painter->save();
    painter->setClipRect(chart_->rect());
    PaintBars(painter);
    PaintMarks(painter);
    PaintLabels(painter);
    painter->restore();
}

void FlatBarsItem::PaintBars(QPainter* painter) const {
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
            painter->fillRect(bar, gradient);
        } else {
            painter->fillRect(bar, colour);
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
        const int at = static_cast<int>(std::floor(BarRect(i).left()));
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

void FlatBarsItem::PaintMarks(QPainter* painter) const {
    if (!markText_ || Slot() < kMinMarkSlot) {
        return;
    }
    painter->setFont(font_);
    painter->setPen(textColour_);
    const QFontMetricsF metrics(painter->font());
    qreal freeFrom = -1e9;
    qreal tryFrom = freeFrom;
    for (int i = 0; i < Count(); ++i) {
        const QRectF bar = BarRect(i);
        if (bar.center().x() < tryFrom) {
            continue;
        }
        const QString text = markText_(i);
        const qreal width = metrics.horizontalAdvance(text);
        const qreal left = bar.center().x() - width / 2;
        if (left < freeFrom) {
            // A text as wide needs its centre this far on: no need to measure before.
            tryFrom = freeFrom + width / 2;
            continue;
        }
        const qreal foot = values_.at(i) < 0 ? bar.bottom() + metrics.ascent() + kMarkLift
                                             : bar.top() - kMarkLift - metrics.descent();
        painter->drawText(QPointF(left, foot), text);
        freeFrom = left + width + kTextGap;
        tryFrom = freeFrom;
    }
}

void FlatBarsItem::PaintLabels(QPainter* painter) const {
    painter->setFont(font_);
    painter->setPen(textColour_);
    const QFontMetricsF metrics(painter->font());
    const qreal baseline = chart_->plotArea().bottom() + kTextGap + metrics.ascent();
    qreal freeFrom = -1e9;
    qreal tryFrom = freeFrom;
    for (int i = 0; i < Count(); ++i) {
        const qreal centre = BarRect(i).center().x();
        if (centre < tryFrom) {
            continue;
        }
        const QString text = labels_.value(i);
        const qreal width = metrics.horizontalAdvance(text);
        const qreal left =
            std::clamp(centre - width / 2, chart_->plotArea().left(),
                       std::max(chart_->plotArea().left(), chart_->rect().right() - width));
        if (left < freeFrom) {
            tryFrom = freeFrom + width / 2;
            continue;
        }
        painter->drawText(QPointF(left, baseline), text);
        freeFrom = left + width + kTextGap;
        tryFrom = freeFrom;
    }
}

}  // namespace corvena
