#include "gui/main/TopMenus.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace corvena {

namespace {
using Kind = MenuCommand::Kind;
MenuCommand Screen(int n) {
    return {Kind::Screen, n};
}
MenuCommand Page(int n) {
    return {Kind::AdministrationPage, n};
}
}  // namespace

TopMenus::TopMenus(QWidget* window) : QFrame(window), window_(window) {
    setObjectName(QStringLiteral("panelTopMenu"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    labMenureports = MakeLabel(QStringLiteral("labMenureports"), QStringLiteral("Izvestaji  "));
    labMenuAdministration =
        MakeLabel(QStringLiteral("labMenuAdministration"), QStringLiteral("Administration   "));
    labMenuAbout = MakeLabel(QStringLiteral("labMenuAbout"), QStringLiteral("About"));
    layout->addWidget(labMenureports);
    layout->addWidget(labMenuAdministration);
    layout->addWidget(labMenuAbout);
    layout->addStretch();

    menuReports = new QMenu(this);
    menuReports->setObjectName(QStringLiteral("menuReports"));
    AddItem(menuReports, QStringLiteral("Prodatekolicine1"), QStringLiteral("Prodate kolicine"),
            Screen(8));
    AddItem(menuReports, QStringLiteral("Zarada1"), QStringLiteral("Zarada"), Screen(6));
    AddItem(menuReports, QStringLiteral("Stanjeumagacinu1"), QStringLiteral("Stanje u magacinu"),
            Screen(7));
    AddItem(menuReports, QStringLiteral("Plate1"), QStringLiteral("Plate"), Screen(9));
    AddItem(menuReports, QStringLiteral("Dolasciiodlascisaposla1"),
            QStringLiteral("Dolasci i odlasci sa posla"), Screen(5));
    AddItem(menuReports, QStringLiteral("Pregledkreiranihracuna1"),
            QStringLiteral("Pregled kreiranih racuna"), Screen(10));

    menuAdministration = new QMenu(this);
    menuAdministration->setObjectName(QStringLiteral("menuAdministration"));
    AddItem(menuAdministration, QStringLiteral("Zaposleni1"), QStringLiteral("Zaposleni"),
            Screen(2));
    AddItem(menuAdministration, QStringLiteral("Stolovi1"), QStringLiteral("Stolovi"),
            {Kind::TableDialog, 0});
    AddItem(menuAdministration, QStringLiteral("Kategorijepicaihrane1"),
            QStringLiteral("Kategorije pica i hrane"), {Kind::CategoryDialog, 0});
    AddItem(menuAdministration, QStringLiteral("Magacin1"), QStringLiteral("Magacin"),
            {Kind::WarehouseDialog, 0});
    AddItem(menuAdministration, QStringLiteral("Stavkeumeniju1"), QStringLiteral("Stavke u meniju"),
            Screen(3));
    menuAdministration->addSeparator();
    AddItem(menuAdministration, QStringLiteral("Sank1"), QStringLiteral("Sank"), Screen(4));
    menuAdministration->addSeparator();
    AddItem(menuAdministration, QStringLiteral("Arhiviranje1"), QStringLiteral("Arhiviranje"),
            Page(5));
    AddItem(menuAdministration, QStringLiteral("Firma1"), QStringLiteral("Firma"), Page(0));
    AddItem(menuAdministration, QStringLiteral("Logo1"), QStringLiteral("Logo"), Page(1));
    AddItem(menuAdministration, QStringLiteral("Jezici1"), QStringLiteral("Jezici"), Page(2));
    AddItem(menuAdministration, QStringLiteral("Izgledracuna1"), QStringLiteral("Izgled racuna"),
            Page(4));

    menuAbout = new QMenu(this);
    menuAbout->setObjectName(QStringLiteral("menuAbout"));
    AddItem(menuAbout, QStringLiteral("Autor1"), QStringLiteral("Autor"), Page(3));
    AddItem(menuAbout, QStringLiteral("Izlaz1"), QStringLiteral("Izlaz"), {Kind::Exit, 0});
}

QLabel* TopMenus::MakeLabel(const QString& name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    return label;
}

QAction* TopMenus::AddItem(QMenu* menu, const QString& name, const QString& text,
                           MenuCommand command) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [this, command] { Q_EMIT Command(command); });
    return action;
}

QAction* TopMenus::Item(const QString& name) const {
    return findChild<QAction*>(name);
}

QList<QAction*> TopMenus::Items() const {
    QList<QAction*> items;
    for (QMenu* menu : {menuReports, menuAdministration, menuAbout}) {
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator()) {
                items << a;
            }
        }
    }
    return items;
}

QPoint TopMenus::PopupPoint(const QLabel* label) const {
    // The label's place in the menu bar, taken as a point of the window's client area.
    const QPoint inBar(label->x(), label->y() + label->height() + 5);
    return window_->mapToGlobal(inBar);
}

bool TopMenus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        QMenu* menu = watched == labMenureports          ? menuReports
                      : watched == labMenuAdministration ? menuAdministration
                      : watched == labMenuAbout          ? menuAbout
                                                         : nullptr;
        if (menu != nullptr) {
            menu->popup(PopupPoint(static_cast<QLabel*>(watched)));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace corvena
