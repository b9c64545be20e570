#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace corvena {

// The log server window's questions, replaced by tests.
struct ServerPrompts {
    // A modal password prompt titled `title`: one masked field, OK and Cancel; Cancel
    // gives empty text.
    std::function<QString(const QString& title)> askPassword;
    // The file to save the log to ("KelvaneLog", extension txt); empty when cancelled.
    std::function<QString()> chooseSaveFile;
    // A plain message dialog.
    std::function<void(const QString& text)> message;

    // The real dialogs, parented to `parent`.
    static ServerPrompts Dialogs(QWidget* parent);
};

}  // namespace corvena
