/*
 * Builds the thirteen hidden toolbar buttons of the main window, turns each click into a Command
 * signal carrying that button's MenuCommand, and packs the visible buttons into a row. The order
 * of the Make calls is the order of buttons_, so it fixes the left-to-right order that Repack
 * uses. Only the administration icon emits AdministrationPressed instead. Callers show or hide
 * buttons and then call Repack.
 */
#include "gui/main/IconRow.h"

#include <QIcon>
#include <QToolButton>

#include "gui/shell/ErrorGuard.h"
#include "gui/shell/LazySvgIconEngine.h"

namespace corvena {

namespace {
using Kind = MenuCommand::Kind;
}

IconRow::IconRow(QWidget* window) : QObject(window) {
    btnMenuMenu = Make(window, QStringLiteral("btnMenuMenu"), QStringLiteral("menu_items"),
                       MenuCommand::Open(Screen::MenuItems));
    btnMenuGroup = Make(window, QStringLiteral("btnMenuGroup"), QStringLiteral("categories"),
                        MenuCommand::Of(Kind::CategoryDialog));
    btnMenuMagacin = Make(window, QStringLiteral("btnMenuMagacin"), QStringLiteral("warehouse"),
                          MenuCommand::Of(Kind::WarehouseDialog));
    btnMenuTable = Make(window, QStringLiteral("btnMenuTable"), QStringLiteral("tables"),
                        MenuCommand::Of(Kind::TableDialog));
    btnMenuSank = Make(window, QStringLiteral("btnMenuSank"), QStringLiteral("bar"),
                       MenuCommand::Open(Screen::Bar));
    btnMenuEmployee = Make(window, QStringLiteral("btnMenuEmployee"), QStringLiteral("employees"),
                           MenuCommand::Open(Screen::Employees));
    btnMenuAdministration =
        Make(window, QStringLiteral("btnMenuAdministration"), QStringLiteral("administration"),
             MenuCommand::Open(Screen::Administration));
    btnMenuWorkTime = Make(window, QStringLiteral("btnMenuWorkTime"), QStringLiteral("work_time"),
                           MenuCommand::Open(Screen::WorkTime));
    btnMenuZarada = Make(window, QStringLiteral("btnMenuZarada"), QStringLiteral("takings"),
                         MenuCommand::Open(Screen::Takings));
    btnMenuSTanjeMagacina = Make(window, QStringLiteral("btnMenuSTanjeMagacina"),
                                 QStringLiteral("stock"), MenuCommand::Open(Screen::Stock));
    btnMenuProdato = Make(window, QStringLiteral("btnMenuProdato"), QStringLiteral("sold"),
                          MenuCommand::Open(Screen::Sold));
    btnMenuPlata = Make(window, QStringLiteral("btnMenuPlata"), QStringLiteral("salaries"),
                        MenuCommand::Open(Screen::Salaries));
    btnMenuSpisakRacunaPrint =
        Make(window, QStringLiteral("btnMenuSpisakRacunaPrint"), QStringLiteral("printed_bills"),
             MenuCommand::Open(Screen::PrintedBills));
    // The administration icon chooses between the login and the administration screen.
    disconnect(btnMenuAdministration, nullptr, this, nullptr);
    // Make already connected this click to a Command signal; the disconnect above drops every
    // connection from this button to this object, so a click emits only AdministrationPressed.
    connect(btnMenuAdministration, &QToolButton::clicked, this,
            ErrorGuard::Slot(this, &IconRow::AdministrationPressed));
}

// Each button is 25 by 24 with a 20-pixel icon, starts hidden and is appended to buttons_. The
// command is captured by value, so every click on a button emits the same command.
QToolButton* IconRow::Make(QWidget* window, const QString& name, const QString& icon,
                           MenuCommand command) {
    auto* button = new QToolButton(window);
    button->setObjectName(name);
    button->setIcon(LazySvgIconEngine::Icon(icon));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setFixedSize(25, 24);
    // NoFocus keeps a click from taking the keyboard focus away from the control that has it.
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    connect(button, &QToolButton::clicked, this,
            ErrorGuard::Slot([this, command] { Q_EMIT Command(command); }));
    buttons_ << button;
    return button;
}

// Ten of the thirteen: the bar, sold and administration icons are left out.
QList<QToolButton*> IconRow::AdministrationButtons() const {
    return {btnMenuMenu,     btnMenuGroup,
            btnMenuMagacin,  btnMenuTable,
            btnMenuEmployee, btnMenuWorkTime,
            btnMenuZarada,   btnMenuSTanjeMagacina,
            btnMenuPlata,    btnMenuSpisakRacunaPrint};
}

void IconRow::Place(int left, int top) {
    left_ = left;
    top_ = top;
    Repack();
}

void IconRow::Repack() {
    // The icons the user may use stand side by side, without gaps for hidden ones.
    int x = left_;
    // Hidden buttons are still moved to the current x but take no room. From left 70, three shown
    // buttons land at 70, 97 and 124; if the second is hidden, the third lands at 97.
    for (QToolButton* b : buttons_) {
        b->move(x, top_);
        if (!b->isHidden()) {
            x += b->width() + 2;
        }
    }
}

}  // namespace corvena
