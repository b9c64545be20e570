/*
 * Owns the top menus and the icon row, forwards their commands, and shows or hides their parts as
 * users log in and out at this station.
 */
#include "gui/main/LoginToolbar.h"

#include <QToolButton>

#include "core/language/LanguageLines.h"
#include "gui/main/IconRow.h"
#include "gui/main/MainWindowLines.h"
#include "gui/main/TopMenus.h"
#include "gui/shell/ErrorGuard.h"

namespace corvena {

LoginToolbar::LoginToolbar(QWidget* window, const LanguageLines& lines)
    : QObject(window), lines_(lines), menus_(new TopMenus(window)), icons_(new IconRow(window)) {
    // The menus sit in the strip at y 4, 18 high; the icon row starts below them at y 24, and both
    // start at x 70.
    menus_->setGeometry(70, 4, 400, 18);
    menus_->hide();
    connect(menus_, &TopMenus::Command, this, ErrorGuard::Slot(this, &LoginToolbar::Command));
    icons_->Place(70, 24);
    connect(icons_, &IconRow::Command, this, ErrorGuard::Slot(this, &LoginToolbar::Command));
    connect(icons_, &IconRow::AdministrationPressed, this,
            ErrorGuard::Slot(this, &LoginToolbar::AdministrationPressed));
}

void LoginToolbar::ShowAdministrationTools(bool shown) {
    for (QToolButton* button : icons_->AdministrationButtons()) {
        button->setVisible(shown);
    }
    menus_->setVisible(shown);
    icons_->Repack();
}

// The bar, sold and administration icons show for every login. The administration icon's tooltip
// uses the administration hint for an administrator and the login hint for anyone else.
void LoginToolbar::AfterLogin(bool administrator) {
    icons_->Bar()->show();
    icons_->Sold()->show();
    icons_->Administration()->show();
    if (administrator) {
        ShowAdministrationTools(true);
        icons_->Administration()->setToolTip(lines_.Line(MainWindowLines::kAdministrationHintLine));
    } else {
        icons_->Administration()->setToolTip(lines_.Line(MainWindowLines::kLoginHintLine));
    }
    icons_->Repack();
}

void LoginToolbar::AfterLogout(bool administrator, bool nobodyLeft) {
    if (administrator) {
        ShowAdministrationTools(false);
        icons_->Administration()->setToolTip(lines_.Line(MainWindowLines::kLoginHintLine));
    }
    // The bar and sold icons stay while anyone is still logged in; the administration icon stays
    // shown in every case.
    if (nobodyLeft) {
        icons_->Bar()->hide();
        icons_->Sold()->hide();
    }
    icons_->Repack();
}

}  // namespace corvena
