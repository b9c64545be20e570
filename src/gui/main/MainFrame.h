#pragma once

#include <QRegion>
#include <QSize>

class QPainter;

namespace corvena {

// The borderless main window's frame: header and title strips, borders and corners,
// and the rounded shape of the window.
namespace MainFrame {

inline constexpr int kHeaderHeight = 53;
inline constexpr int kTitleTop = 52;
inline constexpr int kTitleHeight = 26;
inline constexpr int kBorder = 9;

void Paint(QPainter& painter, QSize size);
// Two rounded rectangles: strongly rounded on top, slightly at the bottom.
QRegion Shape(QSize size);

}  // namespace MainFrame

}  // namespace corvena
