#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace corvena {

class BarCodeInput;
class ScreenHost;
class ScreenTable;

// The main window sees keys before its controls: F10 readies the bar-code edit on the
// bar and warehouse screens, the bar screen's function keys press its buttons.
class MainWindowKeys : public QObject {
    Q_OBJECT

public:
    MainWindowKeys(QWidget* window, const ScreenHost& host, const ScreenTable& screens,
                   BarCodeInput& scanner);
    ~MainWindowKeys() override;

    // True when the key was a shortcut of the current screen.
    bool HandleKey(int key);
    // Stops watching the keys (the window closes).
    void Stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    const ScreenHost& host_;
    // The bar screen is asked for (and so built) only when it is the current screen.
    const ScreenTable& screens_;
    BarCodeInput& scanner_;
};

}  // namespace corvena
