#pragma once

#include <QObject>

#include "gui/main/MenuCommand.h"

class QWidget;

namespace corvena {

class IconRow;
class LanguageLines;
class TopMenus;

// The top menus and the icon row of the main window, as a login or logout at this
// station leaves them: the bar and sold-items icons for everyone logged in, the menu
// bar and the other icons for the administrator only.
class LoginToolbar : public QObject {
    Q_OBJECT

public:
    LoginToolbar(QWidget* window, const LanguageLines& lines);

    TopMenus* Menus() const { return menus_; }
    IconRow* Icons() const { return icons_; }

    void AfterLogin(bool administrator);
    void AfterLogout(bool administrator, bool nobodyLeft);

Q_SIGNALS:
    void Command(corvena::MenuCommand command);
    void AdministrationPressed();

private:
    void ShowAdministrationTools(bool shown);

    const LanguageLines& lines_;
    TopMenus* menus_;
    IconRow* icons_;
};

}  // namespace corvena
