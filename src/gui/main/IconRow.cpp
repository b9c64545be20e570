#include "gui/main/IconRow.h"

#include <QIcon>
#include <QToolButton>

namespace corvena {

namespace {
using Kind = MenuCommand::Kind;
}

IconRow::IconRow(QWidget* window) : QObject(window) {
    btnMenuMenu = Make(window, QStringLiteral("btnMenuMenu"), QStringLiteral("menu_items"),
                       {Kind::Screen, 3});
    btnMenuGroup = Make(window, QStringLiteral("btnMenuGroup"), QStringLiteral("categories"),
                        {Kind::CategoryDialog, 0});
    btnMenuMagacin = Make(window, QStringLiteral("btnMenuMagacin"), QStringLiteral("warehouse"),
                          {Kind::WarehouseDialog, 0});
    btnMenuTable = Make(window, QStringLiteral("btnMenuTable"), QStringLiteral("tables"),
                        {Kind::TableDialog, 0});
    btnMenuSank =
        Make(window, QStringLiteral("btnMenuSank"), QStringLiteral("bar"), {Kind::Screen, 4});
    btnMenuEmployee = Make(window, QStringLiteral("btnMenuEmployee"), QStringLiteral("employees"),
                           {Kind::Screen, 2});
    btnMenuAdministration = Make(window, QStringLiteral("btnMenuAdministration"),
                                 QStringLiteral("administration"), {Kind::Screen, 0});
    btnMenuWorkTime = Make(window, QStringLiteral("btnMenuWorkTime"), QStringLiteral("work_time"),
                           {Kind::Screen, 5});
    btnMenuZarada =
        Make(window, QStringLiteral("btnMenuZarada"), QStringLiteral("takings"), {Kind::Screen, 6});
    btnMenuSTanjeMagacina = Make(window, QStringLiteral("btnMenuSTanjeMagacina"),
                                 QStringLiteral("stock"), {Kind::Screen, 7});
    btnMenuProdato =
        Make(window, QStringLiteral("btnMenuProdato"), QStringLiteral("sold"), {Kind::Screen, 8});
    btnMenuPlata =
        Make(window, QStringLiteral("btnMenuPlata"), QStringLiteral("salaries"), {Kind::Screen, 9});
    btnMenuSpisakRacunaPrint = Make(window, QStringLiteral("btnMenuSpisakRacunaPrint"),
                                    QStringLiteral("printed_bills"), {Kind::Screen, 10});
    // The administration icon chooses between the login and the administration screen.
    disconnect(btnMenuAdministration, nullptr, this, nullptr);
    connect(btnMenuAdministration, &QToolButton::clicked, this, &IconRow::AdministrationPressed);
}

QToolButton* IconRow::Make(QWidget* window, const QString& name, const QString& icon,
                           MenuCommand command) {
    auto* button = new QToolButton(window);
    button->setObjectName(name);
    button->setIcon(QIcon(QStringLiteral(":/ui/%1.svg").arg(icon)));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setFixedSize(25, 24);
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    connect(button, &QToolButton::clicked, this, [this, command] { Q_EMIT Command(command); });
    buttons_ << button;
    return button;
}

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
    for (QToolButton* b : buttons_) {
        b->move(x, top_);
        if (!b->isHidden()) {
            x += b->width() + 2;
        }
    }
}

}  // namespace corvena
