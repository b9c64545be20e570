#pragma once

#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace corvena {

// The help window: a frameless page viewer with a title strip, created on first use
// and then kept.
class TfHelp : public QWidget {
    Q_OBJECT

public:
    explicit TfHelp(QWidget* parent = nullptr);

    // Opens the page (an existing file) and shows the window, not modal.
    void ShowPage(const QString& path);

    QTextBrowser* wb = nullptr;
    QToolButton* btnMaximize = nullptr;
    QToolButton* btnClose = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvena
