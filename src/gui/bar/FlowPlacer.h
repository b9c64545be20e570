#pragma once

#include <QPoint>
#include <QSize>

namespace corvena {

// Places buttons left to right and wraps to a new row when the next one would not fit
// in `width`, as the bar screen's button strips do.
class FlowPlacer {
public:
    FlowPlacer(QPoint start, int width, int wrapX, int gapX, int gapY)
        : next_(start), width_(width), wrapX_(wrapX), gapX_(gapX), gapY_(gapY) {}

    // The position of the next button of `size`.
    QPoint Place(QSize size) {
        if (width_ < next_.x() + size.width() && next_.x() > wrapX_) {
            next_ = QPoint(wrapX_, next_.y() + size.height() + gapY_);
        }
        const QPoint at = next_;
        next_.rx() += size.width() + gapX_;
        bottom_ = at.y() + size.height();
        return at;
    }
    int Bottom() const { return bottom_; }

private:
    QPoint next_;
    int width_;
    int wrapX_;
    int gapX_;
    int gapY_;
    int bottom_ = 0;
};

}  // namespace corvena
