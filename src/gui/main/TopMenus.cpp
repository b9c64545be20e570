/*
 * A header frame of three bold clickable labels, each opening its own menu of items just below it.
 * Every item carries a `MenuCommand` fixed here, which opens a screen, an administration page or a
 * catalogue dialog, or exits, and emits it through `Command` when chosen; the frame itself opens
 * nothing. The label presses come through the event filter, which each label installs at creation.
 * Items are found again by object name through `Item`, and `Items` lists them all for callers that
 * must reach every entry.
 */
#include "gui/main/TopMenus.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "gui/shell/ErrorGuard.h"
#include "gui/shell/WindowLook.h"

namespace corvena {

namespace {
using Kind = MenuCommand::Kind;
MenuCommand Open(Screen screen) {
    return MenuCommand::Open(screen);
}
MenuCommand Page(AdministrationPage page) {
    return MenuCommand::Page(page);
}
}  // namespace

TopMenus::TopMenus(QWidget* window) : QFrame(window), window_(window) {
    setObjectName(QStringLiteral("panelTopMenu"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // No margins and a stretch at the end keep the labels packed at the left of the frame.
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
            Open(Screen::Sold));
    AddItem(menuReports, QStringLiteral("Zarada1"), QStringLiteral("Zarada"),
            Open(Screen::Takings));
    AddItem(menuReports, QStringLiteral("Stanjeumagacinu1"), QStringLiteral("Stanje u magacinu"),
            Open(Screen::Stock));
    AddItem(menuReports, QStringLiteral("Plate1"), QStringLiteral("Plate"), Open(Screen::Salaries));
    AddItem(menuReports, QStringLiteral("Dolasciiodlascisaposla1"),
            QStringLiteral("Dolasci i odlasci sa posla"), Open(Screen::WorkTime));
    AddItem(menuReports, QStringLiteral("Pregledkreiranihracuna1"),
            QStringLiteral("Pregled kreiranih racuna"), Open(Screen::PrintedBills));

    menuAdministration = new QMenu(this);
    menuAdministration->setObjectName(QStringLiteral("menuAdministration"));
    AddItem(menuAdministration, QStringLiteral("Zaposleni1"), QStringLiteral("Zaposleni"),
            Open(Screen::Employees));
    AddItem(menuAdministration, QStringLiteral("Stolovi1"), QStringLiteral("Stolovi"),
            MenuCommand::Of(Kind::TableDialog));
    AddItem(menuAdministration, QStringLiteral("Kategorijepicaihrane1"),
            QStringLiteral("Kategorije pica i hrane"), MenuCommand::Of(Kind::CategoryDialog));
    AddItem(menuAdministration, QStringLiteral("Magacin1"), QStringLiteral("Magacin"),
            MenuCommand::Of(Kind::WarehouseDialog));
    AddItem(menuAdministration, QStringLiteral("Stavkeumeniju1"), QStringLiteral("Stavke u meniju"),
            Open(Screen::MenuItems));
    // Separators only group the items; `Items` leaves them out.
    menuAdministration->addSeparator();
    AddItem(menuAdministration, QStringLiteral("Sank1"), QStringLiteral("Sank"), Open(Screen::Bar));
    menuAdministration->addSeparator();
    AddItem(menuAdministration, QStringLiteral("Arhiviranje1"), QStringLiteral("Arhiviranje"),
            Page(AdministrationPage::Backup));
    AddItem(menuAdministration, QStringLiteral("Firma1"), QStringLiteral("Firma"),
            Page(AdministrationPage::Firm));
    AddItem(menuAdministration, QStringLiteral("Logo1"), QStringLiteral("Logo"),
            Page(AdministrationPage::Logo));
    AddItem(menuAdministration, QStringLiteral("Jezici1"), QStringLiteral("Jezici"),
            Page(AdministrationPage::Languages));
    AddItem(menuAdministration, QStringLiteral("Izgledracuna1"), QStringLiteral("Izgled racuna"),
            Page(AdministrationPage::BillLayout));

    menuAbout = new QMenu(this);
    menuAbout->setObjectName(QStringLiteral("menuAbout"));
    AddItem(menuAbout, QStringLiteral("Autor1"), QStringLiteral("Autor"),
            Page(AdministrationPage::About));
    AddItem(menuAbout, QStringLiteral("Izlaz1"), QStringLiteral("Izlaz"),
            MenuCommand::Of(Kind::Exit));
}

// Each label installs this frame as its event filter, so its presses reach `eventFilter` instead
// of the label.
QLabel* TopMenus::MakeLabel(const QString& name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    // Light and bold on the dark header.
    SetTextColour(label, QColor(0xF5, 0xEE, 0xE6));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    return label;
}

// The command is captured by value, so each item emits its own command, and the emit runs under
// `ErrorGuard` like the other slots.
QAction* TopMenus::AddItem(QMenu* menu, const QString& name, const QString& text,
                           MenuCommand command) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this,
            ErrorGuard::Slot([this, command] { Q_EMIT Command(command); }));
    return action;
}

// `findChild` searches all descendants, so it reaches actions owned by the menus, which are
// children of this frame.
QAction* TopMenus::Item(const QString& name) const {
    return findChild<QAction*>(name);
}

// In the order reports, administration, about, each menu in the order its items were added.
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

// Only a button press on one of the three labels is taken; that press is consumed, and every other
// event goes on to `QFrame`.
bool TopMenus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        QMenu* menu = watched == labMenureports          ? menuReports
                      : watched == labMenuAdministration ? menuAdministration
                      : watched == labMenuAbout          ? menuAbout
                                                         : nullptr;
        if (menu != nullptr) {
            // `popup` does not block, so the filter returns while the menu is still open.
            ErrorGuard::Run([&] { menu->popup(PopupPoint(static_cast<QLabel*>(watched))); });
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace corvena
