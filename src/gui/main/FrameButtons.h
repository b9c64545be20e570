#pragma once

#include <QObject>

class QToolButton;

namespace corvena {

class TfMainMenu;

// The main window's frame buttons (help, minimise, maximise, close) at the title strip's
// right end, and what the maximise toggle does to the window and its wide grids.
class FrameButtons : public QObject {
    Q_OBJECT

public:
    explicit FrameButtons(TfMainMenu& window);

    // Puts the buttons at the right end of the title strip for the window's width.
    void Place();
    // Left = round(screen width / 2) - round(width / 2), top likewise.
    void CentreWindow();

private:
    void ToggleMaximize(bool down);

    TfMainMenu& window_;
    QToolButton* btnHelp = nullptr;
    QToolButton* btnMinimize = nullptr;
    QToolButton* btnMaximize = nullptr;
    QToolButton* btnClose = nullptr;
};

}  // namespace corvena
