#pragma once

#include <QObject>

class QLabel;
class QTimer;
class QWidget;

namespace corvena {

// The title line `LabelINFO` of the main window and, in the same place, the message line
// `labelError` that shows for two seconds after the last message.
class TitleLine : public QObject {
    Q_OBJECT

public:
    static constexpr int kMessageMs = 2000;

    explicit TitleLine(QWidget* window);

    void ShowTitle(const QString& text);
    void ShowMessageLine(const QString& text);
    void ClearTitle();

private:
    QLabel* LabelINFO;
    QLabel* labelError;
    QTimer* messageTimer;
};

}  // namespace corvena
