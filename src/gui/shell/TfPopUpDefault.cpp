/*
 * Base dialog of the station: frameless, with a painted 26-pixel title strip and dark 2-pixel side
 * and bottom edges. A title label and a red message label share one spot, and the close button
 * rejects. ShowMessageLine swaps the title for the message, and a single-shot timer swaps it back
 * after 2 seconds. The language is applied at creation when lines are given.
 */
#include "gui/shell/TfPopUpDefault.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "core/language/LanguageLines.h"
#include "gui/language/LanguageApplier.h"
#include "gui/shell/CommonLines.h"
#include "gui/shell/ErrorGuard.h"
#include "gui/shell/FramePainter.h"
#include "gui/shell/LazySvgIconEngine.h"
#include "gui/shell/WindowLook.h"

namespace corvena {

namespace {
// Height of the title strip, used for painting and for dragging.
constexpr int kStrip = 26;
}  // namespace

TfPopUpDefault::TfPopUpDefault(QWidget* parent, const LanguageLines* lines)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("fPopUpDefault"));
    resize(650, 197);
    ApplyWindowLook(this, QColor(0xE4, 0xE4, 0xE4));
    LabelINFO = new QLabel(this);
    LabelINFO->setObjectName(QStringLiteral("LabelINFO"));
    LabelINFO->move(12, 5);
    QFont bold = LabelINFO->font();
    bold.setBold(true);
    LabelINFO->setFont(bold);
    labelError = new QLabel(this);
    labelError->setObjectName(QStringLiteral("labelError"));
    // Same place as the title: only one of the two labels is shown at a time.
    labelError->move(12, 5);
    labelError->setFont(bold);
    SetTextColour(labelError, Qt::red);
    labelError->hide();
    btnClose = new QToolButton(this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setIcon(LazySvgIconEngine::Icon(QStringLiteral("btn_close")));
    btnClose->setFixedSize(20, 20);
    btnClose->setAutoRaise(true);
    // Close rejects, so exec returns Rejected.
    connect(btnClose, &QToolButton::clicked, this, ErrorGuard::Slot(this, &QDialog::reject));
    messageTimer = new QTimer(this);
    // Single shot, so each message is shown once for 2 seconds and then the title returns.
    messageTimer->setSingleShot(true);
    messageTimer->setInterval(2000);
    connect(messageTimer, &QTimer::timeout, this, ErrorGuard::Slot([this] {
                labelError->hide();
                LabelINFO->show();
            }));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
    if (lines != nullptr) {
        try {
            // Named with its class: while this constructor runs only the base version can run, so
            // texts a derived dialog adds are not set here.
            TfPopUpDefault::ApplyDialogLanguage(*lines);
        } catch (const LanguageIndexError& error) {
            ShowMessageLine(error.Text());
        }
    }
}

void TfPopUpDefault::ApplyDialogLanguage(const LanguageLines& lines) {
    LanguageApplier::ApplyLabels(this, lines);
    btnClose->setToolTip(lines.Line(CommonLines::kCloseLine));
}

void TfPopUpDefault::ShowTitle(const QString& text) {
    LabelINFO->setText(text);
    // Sized to the text, since the label sits in no layout.
    LabelINFO->adjustSize();
}

void TfPopUpDefault::ShowMessageLine(const QString& text) {
    messageTimer->stop();
    LabelINFO->hide();
    labelError->setText(text);
    labelError->adjustSize();
    labelError->show();
    // Each call starts the 2 seconds again, so the latest message is shown in full.
    messageTimer->start();
}

void TfPopUpDefault::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Kept 10 pixels from the right and 3 from the top: x 620 in a 650-wide dialog.
    btnClose->move(width() - btnClose->width() - 10, 3);
}

void TfPopUpDefault::mousePressEvent(QMouseEvent* event) {
    // A press on the strip moves the window through the platform.
    if (event->position().y() < kStrip && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();
        return;
    }
    QDialog::mousePressEvent(event);
}

void TfPopUpDefault::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    FramePainter::Draw(painter, QStringLiteral("popup_title"), QRectF(0, 0, width(), kStrip));
    // Left, right and bottom edges, 2 pixels wide below the strip, in one dark colour.
    painter.fillRect(QRect(0, kStrip, 2, height() - kStrip), QColor(0x4A, 0x2C, 0x1F));
    painter.fillRect(QRect(width() - 2, kStrip, 2, height() - kStrip), QColor(0x4A, 0x2C, 0x1F));
    painter.fillRect(QRect(0, height() - 2, width(), 2), QColor(0x4A, 0x2C, 0x1F));
}

}  // namespace corvena
