/*
 * Builds a ServerPrompts whose three callbacks open real Qt dialogs, each parented to the given
 * widget: a masked text input, a save-file dialog and an information box.
 */
#include "gui/server/ServerPrompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

namespace corvena {

ServerPrompts ServerPrompts::Dialogs(QWidget* parent) {
    // QPointer turns null once the widget is destroyed, so a prompt called afterwards opens
    // unparented.
    QPointer<QWidget> owner(parent);
    ServerPrompts prompts;
    prompts.askPassword = [owner](const QString& title) {
        bool ok = false;
        const QString text = QInputDialog::getText(owner.data(), title, QString(),
                                                   QLineEdit::Password, QString(), &ok);
        // OK pressed with nothing typed also gives empty text, the same as Cancel.
        return ok ? text : QString();
    };
    prompts.chooseSaveFile = [owner] {
        QFileDialog dialog(owner.data());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setNameFilter(QStringLiteral("All files (*)"));
        dialog.selectFile(QStringLiteral("KelvaneLog"));
        // Cancel, or no file selected, gives the empty path callers take as cancelled.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return QString();
        }
        return dialog.selectedFiles().first();
    };
    prompts.message = [owner](const QString& text) {
        QMessageBox::information(owner.data(), QString(), text);
    };
    return prompts;
}

}  // namespace corvena
