/*
 * Makes the main window's own help, minimise, maximise and close buttons and places them at the
 * top right. The maximise button is checkable. Toggling it scales the listed grids, sets the
 * window to the screen's available area or to 790 by 600, centres and reshapes it, shows the
 * screen that was current again, and rebuilds the bar screen if it has been built. Every click
 * goes through ErrorGuard::Slot.
 */
#include "gui/main/FrameButtons.h"

#include <QScreen>
#include <QTableView>
#include <QToolButton>

#include "core/station/StationContext.h"
#include "gui/bar/BarScreen.h"
#include "gui/main/MainFrame.h"
#include "gui/main/MainWindowLines.h"
#include "gui/main/ScreenTable.h"
#include "gui/main/TfMainMenu.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/GridColumns.h"
#include "gui/shell/Half.h"
#include "gui/shell/LazySvgIconEngine.h"
#include "gui/shell/StationScreen.h"

namespace corvena {

namespace {

// The grids the maximise toggle scales to the window width.
const char* const kWideGrids[] = {"gridMenuList", "gridWorkTime",       "gridPregledPazara",
                                  "gridProdato",  "gridStanjeMagacina", "gridEmployeeList"};
// These grids are scaled to about half the width: half the available width less 20 when maximised,
// and 375 otherwise.
const char* const kHalfGrids[] = {"gridUnosUMagacin", "gridPregledUnosa"};

QRect AvailableArea(const QWidget& window) {
    const QScreen* display = window.screen();
    // Without a screen, a 1024 by 768 area at the origin is assumed.
    return display != nullptr ? display->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

FrameButtons::FrameButtons(TfMainMenu& window) : QObject(&window), window_(window) {
    const auto frameButton = [&window](const QString& name, const QString& icon) {
        auto* b = new QToolButton(&window);
        b->setObjectName(name);
        b->setIcon(LazySvgIconEngine::Icon(icon));
        b->setIconSize(QSize(18, 18));
        b->setFixedSize(20, 20);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btnHelp = frameButton(QStringLiteral("btnHelp"), QStringLiteral("btn_help"));
    btnMinimize = frameButton(QStringLiteral("btnMinimize"), QStringLiteral("btn_minimize"));
    btnMaximize = frameButton(QStringLiteral("btnMaximize"), QStringLiteral("btn_maximize"));
    btnMaximize->setCheckable(true);
    btnClose = frameButton(QStringLiteral("btnClose"), QStringLiteral("btn_close"));
    connect(btnHelp, &QToolButton::clicked, this,
            ErrorGuard::Slot([this] { window_.ShowHelp(false); }));
    connect(btnMinimize, &QToolButton::clicked, this,
            ErrorGuard::Slot([this] { window_.showMinimized(); }));
    connect(btnMaximize, &QToolButton::toggled, this,
            ErrorGuard::Slot(this, &FrameButtons::ToggleMaximize));
    connect(btnClose, &QToolButton::clicked, this, ErrorGuard::Slot([this] { window_.close(); }));
}

void FrameButtons::Place() {
    // The buttons run right to left from the window's edge. With 20-pixel buttons on an 800-pixel
    // window, close sits at x 778, maximise at 758, minimise at 736 and help at 711.
    const int top = MainFrame::kTitleTop + 3;
    const int w = window_.width();
    btnClose->move(w - btnClose->width() - 2, top);
    btnMaximize->move(w - btnClose->width() - btnMaximize->width() - 2, top);
    btnMinimize->move(w - btnClose->width() - btnMinimize->width() - btnMaximize->width() - 4, top);
    btnHelp->move(btnMinimize->x() - btnHelp->width() - 5, top);
}

void FrameButtons::CentreWindow() {
    const QRect area = AvailableArea(window_);
    window_.move(area.x() + Half(area.width()) - Half(window_.width()),
                 area.y() + Half(area.height()) - Half(window_.height()));
}

void FrameButtons::ToggleMaximize(bool down) {
    // The current screen is read before the resize, so the same screen can be shown again
    // afterwards.
    StationScreen* visible = window_.ScreenPanel(window_.CurrentScreen());
    const QRect area = AvailableArea(window_);
    // Maximised, the grids fill the available width less 30; restored, they go back to 760, inside
    // the 790-wide window.
    const int target = down ? area.width() - 30 : 760;
    for (const char* name : kWideGrids) {
        if (auto* grid = window_.findChild<QTableView*>(QString::fromLatin1(name))) {
            GridColumns::Scale(grid, target);
        }
    }
    for (const char* name : kHalfGrids) {
        if (auto* grid = window_.findChild<QTableView*>(QString::fromLatin1(name))) {
            GridColumns::Scale(grid, down ? Half(area.width()) - 20 : 375);
        }
    }
    const int hint = down ? MainWindowLines::kMaximizeHintLine : MainWindowLines::kRestoreHintLine;
    if (down) {
        window_.setGeometry(area);
    } else {
        window_.resize(790, 600);
    }
    StationContext& context = window_.Context();
    // The hint is read only when the text table has that line; otherwise the tooltip is emptied,
    // so a short language file does not fail here.
    btnMaximize->setToolTip(context.Texts().Count() > hint ? context.Line(hint) : QString());
    // After setGeometry(area), centring leaves the window at the area's corner; after a restore,
    // it puts the 790 by 600 window in the middle.
    CentreWindow();
    window_.ApplyShape();
    if (visible != nullptr) {
        window_.ShowScreen(visible->objectName());
    }
    // Only a bar screen that has already been built is rebuilt for the new size.
    if (BarScreen* bar = window_.Screens().BarIfBuilt()) {
        bar->RebuildForNewSize();
    }
}

}  // namespace corvena
