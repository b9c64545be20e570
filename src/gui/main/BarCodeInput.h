#pragma once

#include <QObject>
#include <functional>

class QLineEdit;
class QTimer;
class QWidget;

namespace corvena {

// The hidden bar-code edit `edSankBarKod` of the main window and its timer `timBarKOd`:
// a scan is looked up 200 ms after its first character.
class BarCodeInput : public QObject {
    Q_OBJECT

public:
    static constexpr int kDelayMs = 200;
    // Looks a trimmed, non-empty code up; true when it was used (the edit is emptied).
    using LookUp = std::function<bool(const QString& code)>;

    BarCodeInput(QWidget* window, LookUp lookUp);

    // Empties the edit and gives it the focus, ready for a scanner.
    void Ready();
    // The place and contents of the creation sequence: out of sight, empty.
    void Hide();

private:
    void TimerFired();

    LookUp lookUp_;
    QLineEdit* edSankBarKod;
    QTimer* timBarKOd;
};

}  // namespace corvena
