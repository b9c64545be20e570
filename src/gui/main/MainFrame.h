#pragma once

#include <QRegion>
#include <QSize>

class QPainter;

namespace corvena {

// The borderless main window's frame: header and title strips, borders and corners,
// and the rounded shape of the window.
class MainFrame {
public:
    static constexpr int kHeaderHeight = 53;
    static constexpr int kTitleTop = 52;
    static constexpr int kTitleHeight = 26;
    static constexpr int kBorder = 9;

    static void Paint(QPainter& painter, QSize size);
    // Two rounded rectangles: strongly rounded on top, slightly at the bottom.
    static QRegion Shape(QSize size);
};

}  // namespace corvena
