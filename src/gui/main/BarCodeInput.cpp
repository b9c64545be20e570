/*
 * Collects scanner input in a small edit. The first non-blank text starts a single-shot timer, and
 * when it fires the trimmed text goes to the look-up, which empties the edit only when it used the
 * code. Characters that arrive while the timer runs just add to the text that is read at the end.
 */
#include "gui/main/BarCodeInput.h"

#include <QLineEdit>
#include <QTimer>

#include "gui/shell/ErrorGuard.h"

namespace corvena {

BarCodeInput::BarCodeInput(QWidget* window, LookUp lookUp)
    : QObject(window),
      lookUp_(std::move(lookUp)),
      edSankBarKod(new QLineEdit(window)),
      timBarKOd(new QTimer(this)) {
    edSankBarKod->setObjectName(QStringLiteral("edSankBarKod"));
    edSankBarKod->setGeometry(2, 2, 33, 18);
    timBarKOd->setObjectName(QStringLiteral("timBarKOd"));
    timBarKOd->setSingleShot(true);
    timBarKOd->setInterval(kDelayMs);
    connect(timBarKOd, &QTimer::timeout, this, ErrorGuard::Slot(this, &BarCodeInput::TimerFired));
    // A running timer is not started again.
    connect(edSankBarKod, &QLineEdit::textChanged, this,
            ErrorGuard::Slot([this](const QString& text) {
                if (!text.trimmed().isEmpty() && !timBarKOd->isActive()) {
                    timBarKOd->start();
                }
            }));
}

void BarCodeInput::Ready() {
    edSankBarKod->clear();
    edSankBarKod->setFocus();
}

void BarCodeInput::Hide() {
    // The edit shrinks to one pixel instead of being hidden, so it stays shown and Ready can still
    // give it the focus.
    edSankBarKod->setGeometry(2, 2, 1, 1);
    edSankBarKod->clear();
}

void BarCodeInput::TimerFired() {
    timBarKOd->stop();
    const QString code = edSankBarKod->text().trimmed();
    // The trimmed code is written back, so a code the look-up did not use stays in the edit
    // without its surrounding spaces.
    edSankBarKod->setText(code);
    if (!code.isEmpty() && lookUp_(code)) {
        edSankBarKod->clear();
    }
}

}  // namespace corvena
