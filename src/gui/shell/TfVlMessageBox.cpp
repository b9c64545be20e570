/*
 * The program's modal error box. It sizes itself to its text, wrapping past kWrapWidth, and is
 * masked to a rounded rectangle. It is centred on the primary screen and shown with exec. The box
 * shown is the latest one constructed, or one Instance makes when none exists. Painted strips form
 * its top and bottom edges, and Return, Enter and Space press OK.
 */
#include "gui/shell/TfVlMessageBox.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "gui/shell/ErrorGuard.h"
#include "gui/shell/FramePainter.h"
#include "gui/shell/Half.h"
#include "gui/shell/LazySvgIconEngine.h"
#include "gui/shell/WindowLook.h"

namespace corvena {

namespace {
// The box Instance returns: the latest one constructed, cleared by its destructor.
TfVlMessageBox* instance = nullptr;
// The box Instance() made itself, freed when the application ends.
TfVlMessageBox* ownBox = nullptr;
// Fixed height; only the width follows the text.
constexpr int kHeight = 111;
// Height of the painted top and bottom strips.
constexpr int kStrip = 19;
}  // namespace

TfVlMessageBox::TfVlMessageBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("fVlMessageBox"));
    setModal(true);
    resize(381, kHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(p);
    setAutoFillBackground(true);

    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("imgError"));
    icon_->setGeometry(8, 24, 33, 33);

    lab = new QLabel(this);
    lab->setObjectName(QStringLiteral("lab"));
    QFont font = lab->font();
    font.setBold(true);
    font.setPointSize(10);
    lab->setFont(font);
    SetTextColour(lab, Qt::darkBlue);
    lab->move(48, 24);

    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->resize(89, 25);
    btnOk->move(146, 64);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, ErrorGuard::Slot(this, &QDialog::accept));
    // Each new box becomes the one Instance returns, replacing any earlier one.
    instance = this;
}

TfVlMessageBox::~TfVlMessageBox() {
    // Cleared only when this box is the current one, so a later box stays registered.
    if (instance == this) {
        instance = nullptr;
    }
    if (ownBox == this) {
        ownBox = nullptr;
    }
}

TfVlMessageBox& TfVlMessageBox::Instance() {
    if (instance == nullptr) {
        // Nobody made the box: this one has no parent, so it is freed when the
        // application ends.
        static const bool cleanupAdded = [] {
            // The static initialiser registers the post routine only once, however often Instance
            // makes a box.
            qAddPostRoutine([] { delete ownBox; });
            return true;
        }();
        Q_UNUSED(cleanupAdded);
        // A box Instance made earlier, after a caller's box took over and was destroyed, is freed
        // before the new one replaces it.
        delete ownBox;
        ownBox = new TfVlMessageBox();
        instance = ownBox;
    }
    return *instance;
}

void TfVlMessageBox::Prepare(const QString& text) {
    // Drawn the first time the box is needed: most runs never show it.
    if (icon_->pixmap().isNull()) {
        icon_->setPixmap(LazySvgIconEngine::Icon(QStringLiteral("error")).pixmap(icon_->size()));
    }
    // Wrapping is turned off first so that adjustSize measures the text on one line.
    lab->setWordWrap(false);
    lab->setText(text);
    lab->adjustSize();
    if (lab->width() > kWrapWidth) {
        const int lineHeight = lab->height();
        lab->setWordWrap(true);
        lab->resize(kWrapWidth, 2 * lineHeight);  // two lines; a longer text is cut
    }
    // Label width plus 80, at least 100: a 200-pixel label gives a 280-wide box.
    const int boxWidth = std::max(100, lab->width() + 80);
    resize(boxWidth, kHeight);
    // Centred, then 20 to the right to clear the icon: 140 - 100 + 20 = 60 for the box above.
    lab->move(Half(boxWidth) - Half(lab->width()) + 20, 24);
    // OK is centred above the bottom strip: x = 140 - 45 = 95 and y = 111 - 19 - 25 - 3 = 64.
    btnOk->move(Half(boxWidth) - Half(btnOk->width()), kHeight - kStrip - btnOk->height() - 3);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, boxWidth, kHeight), 29.5, 29.5);
    // The mask cuts the window to a rounded rectangle with a corner radius of 29.5.
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void TfVlMessageBox::ShowError(const QString& text) {
    Prepare(text);
    // Centred on the primary screen each time it is shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(Half(area.width()) - Half(width()), Half(area.height()) - Half(height()));
    }
    btnOk->setFocus();
    // exec blocks until OK, Escape or a close ends the box.
    exec();
}

void TfVlMessageBox::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    const QString left = QStringLiteral("box_left");
    const QString middle = QStringLiteral("box_middle");
    const QString right = QStringLiteral("box_right");
    // The same three pieces form the top strip and the bottom strip.
    FramePainter::DrawStrip(painter, left, middle, right, QRect(0, 0, width(), kStrip));
    FramePainter::DrawStrip(painter, left, middle, right,
                            QRect(0, height() - kStrip, width(), kStrip));
}

void TfVlMessageBox::keyPressEvent(QKeyEvent* event) {
    // These keys press OK even when the focus is elsewhere in the box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        ErrorGuard::Run([this] { btnOk->click(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace corvena
