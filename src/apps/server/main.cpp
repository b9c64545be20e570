// The log server: one window that shows what the stations report.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("corvena-server"));
    QApplication::setApplicationDisplayName(QStringLiteral("Corvena log server"));
    QMainWindow window;
    window.setObjectName(QStringLiteral("fServerMain"));
    window.setCentralWidget(new QLabel(QStringLiteral("Activity log"), &window));
    window.resize(640, 420);
    window.show();
    return QApplication::exec();
}
