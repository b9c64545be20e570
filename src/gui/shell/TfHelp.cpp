/*
 * Frameless help window: a text browser below a painted 25-pixel title strip, with a one-pixel
 * black border. The maximize and close buttons are placed on each resize, and a press on the strip
 * drags the window through the platform's own move.
 */
#include "gui/shell/TfHelp.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include "gui/shell/ErrorGuard.h"
#include "gui/shell/FramePainter.h"
#include "gui/shell/LazySvgIconEngine.h"

namespace corvena {

namespace {
// Height of the title strip; painting, dragging and the browser's top edge all use it.
constexpr int kStrip = 25;
}

// Qt::Window makes it a top-level window even with a parent.
TfHelp::TfHelp(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("fHelp"));
    resize(775, 513);
    wb = new QTextBrowser(this);
    wb->setObjectName(QStringLiteral("wb"));
    // Links in a page are followed inside the browser.
    wb->setOpenLinks(true);
    btnMaximize = new QToolButton(this);
    btnMaximize->setObjectName(QStringLiteral("btnHelpMaximize"));
    // Checkable, so its toggled state chooses between maximized and normal.
    btnMaximize->setCheckable(true);
    btnMaximize->setToolTip(QStringLiteral("Maximize"));
    btnMaximize->setIcon(LazySvgIconEngine::Icon(QStringLiteral("btn_maximize")));
    btnMaximize->setFixedSize(20, 20);
    btnMaximize->setAutoRaise(true);
    btnClose = new QToolButton(this);
    btnClose->setObjectName(QStringLiteral("btnHelpClose"));
    btnClose->setIcon(LazySvgIconEngine::Icon(QStringLiteral("btn_close")));
    btnClose->setFixedSize(20, 20);
    btnClose->setAutoRaise(true);
    // Closing hides the window; the object stays, so the pointer the launcher keeps stays usable.
    connect(btnClose, &QToolButton::clicked, this, ErrorGuard::Slot(this, &QWidget::close));
    connect(btnMaximize, &QToolButton::toggled, this,
            ErrorGuard::Slot([this](bool down) { down ? showMaximized() : showNormal(); }));
    // Centred on the primary screen at creation; with no screen the default position stays.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

void TfHelp::ShowPage(const QString& path) {
    // A local path becomes a file URL, so links relative to the page resolve against its folder.
    wb->setSource(QUrl::fromLocalFile(path));
    show();
    // Raised so that a kept window lying behind others comes to the front.
    raise();
}

void TfHelp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Buttons sit at the strip's right edge, 5 pixels apart: in a 775-wide window close is at x
    // 750 and maximize at 725.
    btnClose->move(width() - btnClose->width() - 5, 2);
    btnMaximize->move(btnClose->x() - btnMaximize->width() - 5, 2);
    // The browser fills the area inside the border below the strip: in 775x513 it is 773x486 at
    // (1, 26).
    wb->setGeometry(1, kStrip + 1, width() - 2, height() - kStrip - 2);
}

void TfHelp::mousePressEvent(QMouseEvent* event) {
    // A press on the strip starts the platform's window move, since the window has no frame to
    // drag.
    if (event->position().y() < kStrip && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TfHelp::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    FramePainter::DrawStrip(painter, QStringLiteral("title_left"), QStringLiteral("title_middle"),
                            QStringLiteral("title_right"), QRect(0, 0, width(), kStrip));
    painter.setPen(Qt::black);
    // Shrunk by one pixel so the outline stays inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace corvena
