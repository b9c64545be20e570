/*
 * Keeps two bold labels at the same point of the window, the title and the message line, and a
 * single-shot timer that switches between them. A message hides the title, shows itself and
 * restarts the timer; the timeout hides it and shows the title again. `ShowTitle` only changes the
 * title label's text, look and size without showing it, so a title set while a message shows
 * appears when the timer fires.
 */
#include "gui/main/TitleLine.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "gui/shell/ErrorGuard.h"
#include "gui/shell/WindowLook.h"

namespace corvena {

TitleLine::TitleLine(QWidget* window)
    : QObject(window),
      LabelINFO(new QLabel(window)),
      labelError(new QLabel(window)),
      messageTimer(new QTimer(this)) {
    LabelINFO->setObjectName(QStringLiteral("LabelINFO"));
    // Empty until the first title, which sizes it: Qt would size it to its bold font
    // when the window is first shown, setting up that font for nothing.
    LabelINFO->setGeometry(20, 56, 0, 0);
    QFont bold = LabelINFO->font();
    bold.setBold(true);
    LabelINFO->setFont(bold);
    labelError->setObjectName(QStringLiteral("labelError"));
    labelError->move(20, 56);
    labelError->setFont(bold);
    labelError->hide();
    messageTimer->setObjectName(QStringLiteral("messageTimer"));
    messageTimer->setSingleShot(true);
    messageTimer->setInterval(kMessageMs);
    connect(messageTimer, &QTimer::timeout, this, ErrorGuard::Slot([this] {
                labelError->hide();
                LabelINFO->show();
            }));
}

void TitleLine::ShowTitle(const QString& text) {
    QFont f = LabelINFO->font();
    f.setPointSize(10);
    LabelINFO->setFont(f);
    SetTextColour(LabelINFO, QColor(0x00, 0x00, 0x64));
    LabelINFO->setText(text);
    // Needed after each text, since the label's size never follows its text by itself.
    LabelINFO->adjustSize();
}

void TitleLine::ShowMessageLine(const QString& text) {
    // Stop and start again, so the title returns `kMessageMs` after the last message: messages at
    // 0 and 1500 ms bring it back at 3500 ms.
    messageTimer->stop();
    LabelINFO->hide();
    QFont f = labelError->font();
    f.setPointSize(8);
    labelError->setFont(f);
    SetTextColour(labelError, Qt::blue);
    labelError->setText(text);
    labelError->adjustSize();
    labelError->show();
    messageTimer->start();
}

void TitleLine::ClearTitle() {
    // Only the text goes; the label keeps the size of its last title until the next `ShowTitle`.
    LabelINFO->clear();
}

}  // namespace corvena
