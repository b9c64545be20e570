/*
 * Watches every key press in the application and gives the main window's keys to the current
 * screen's shortcuts before the focused control sees them.
 */
#include "gui/main/MainWindowKeys.h"

#include <QApplication>
#include <QKeyEvent>

#include "gui/bar/BarScreen.h"
#include "gui/main/BarCodeInput.h"
#include "gui/main/ScreenTable.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/ScreenHost.h"

namespace corvena {

MainWindowKeys::MainWindowKeys(QWidget* window, const ScreenHost& host, const ScreenTable& screens,
                               BarCodeInput& scanner)
    : QObject(window), window_(window), host_(host), screens_(screens), scanner_(scanner) {
    // An application-wide filter sees keys for every widget; eventFilter keeps only those inside
    // this window.
    qApp->installEventFilter(this);
}

MainWindowKeys::~MainWindowKeys() {
    Stop();
}

void MainWindowKeys::Stop() {
    qApp->removeEventFilter(this);
}

bool MainWindowKeys::HandleKey(int key) {
    const Screen current = host_.CurrentScreen();
    // F10 is taken on the bar and warehouse screens; any other key is taken only when the bar
    // screen presses a button for it.
    if (key == Qt::Key_F10 && (current == Screen::Bar || current == Screen::Warehouse)) {
        scanner_.Ready();
        return true;
    }
    return current == Screen::Bar && screens_.Bar()->PressShortcut(key);
}

bool MainWindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() == window_) {
            // A key whose handling failed is not passed on.
            bool handled = true;
            ErrorGuard::Run([&] { handled = HandleKey(static_cast<QKeyEvent*>(event)->key()); });
            return handled;
        }
    }
    // Other events, and keys for other windows, take the normal route.
    return QObject::eventFilter(watched, event);
}

}  // namespace corvena
