// The least a Qt Widgets program does to show a window: the yardstick for the station's
// start-up. With --quit-when-shown it leaves as soon as the window is shown.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Hello"));
    label.resize(782, 572);
    label.show();
    if (QApplication::arguments().contains(QStringLiteral("--quit-when-shown"))) {
        QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
    }
    return QApplication::exec();
}
