/*
 * Base panel of each main-window screen. It names itself from the screen table and gives the shell
 * empty hooks that derived screens override. It also resets the inputs that callers have marked
 * through the "tag" property.
 */
#include "gui/shell/StationScreen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace corvena {

StationScreen::StationScreen(Screen screen, QWidget* parent) : QFrame(parent), screen_(screen) {
    setObjectName(QString::fromLatin1(InfoOf(screen).panel));
    setProperty("tag", -1);  // marks a screen panel for ShowScreen
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
}

// Empty defaults: a screen overrides only the hooks it needs.
void StationScreen::ApplyCreationSettings(StationContext&, const StartingDates&) {}

void StationScreen::Opening() {}

void StationScreen::Refresh() {}

void StationScreen::Relayout() {}

void StationScreen::Tag(QWidget* widget, int tag) {
    widget->setProperty("tag", tag);
}

void StationScreen::ClearInputs(QWidget* panel) {
    // Only direct children are visited; controls inside a nested panel need a call of their own.
    for (QObject* child : panel->children()) {
        // An untagged control reads 0, which no branch acts on, so it is left as it is.
        const int tag = child->property("tag").toInt();
        if (auto* edit = qobject_cast<QLineEdit*>(child)) {
            if (tag == -1) {
                edit->clear();
            } else if (tag == -2) {
                edit->setText(QStringLiteral("0"));
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(child)) {
            // An empty combo box has no first entry to select.
            if (tag == -1 && combo->count() > 0) {
                combo->setCurrentIndex(0);
            }
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(child)) {
            if (tag == -1) {
                memo->clear();
            }
        } else if (auto* rich = qobject_cast<QTextEdit*>(child)) {
            if (tag == -1) {
                rich->clear();
            }
        }
    }
}

}  // namespace corvena
