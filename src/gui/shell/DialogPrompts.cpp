/*
 * Puts up modal dialogs for the Prompts interface, each one parented to the active window. Every
 * call blocks until the person answers. Errors go to the shared TfVlMessageBox, and the password
 * question goes to the TfPopUp instance. The other prompts use Qt's standard message, file and
 * input dialogs.
 */
#include "gui/shell/DialogPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "gui/catalogue/TfPopUp.h"
#include "gui/shell/TfVlMessageBox.h"

namespace corvena {

namespace {
QWidget* Parent() {
    // When no window of the application is active this is null, and the dialog opens with no
    // parent.
    return QApplication::activeWindow();
}
}  // namespace

void DialogPrompts::Info(const QString& text) {
    QMessageBox::information(Parent(), QApplication::applicationDisplayName(), text);
}

void DialogPrompts::Error(const QString& text) {
    TfVlMessageBox::Instance().ShowError(text);
}

void DialogPrompts::Critical(const QString& text) {
    QMessageBox::critical(Parent(), QApplication::applicationDisplayName(), text);
}

bool DialogPrompts::Confirm(const QString& text) {
    // Any answer other than Yes, including closing the box, counts as a refusal.
    return QMessageBox::question(Parent(), QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<QString> DialogPrompts::AskPassword(const QString& title) {
    TfPopUp* popUp = TfPopUp::Instance();
    // Without a pop-up instance there is no one to ask, so no password is returned.
    if (popUp == nullptr) {
        return std::nullopt;
    }
    return popUp->AskWaiterPassword(title);
}

QString DialogPrompts::ChooseFile(const QString& caption, const QString& filter) {
    // Returns an empty string when the person cancels.
    return QFileDialog::getOpenFileName(Parent(), caption, QString(), filter);
}

QString DialogPrompts::ChooseSaveFile(const QString& caption, const QString& filter) {
    return QFileDialog::getSaveFileName(Parent(), caption, QString(), filter);
}

std::optional<QString> DialogPrompts::AskText(const QString& title, const QString& prompt) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(Parent(), title, prompt, QLineEdit::Normal, QString(), &ok);
    // ok tells a cancel apart from an accepted empty text.
    return ok ? std::optional<QString>(text) : std::nullopt;
}

}  // namespace corvena
