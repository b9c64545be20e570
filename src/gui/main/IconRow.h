#pragma once

#include <QList>
#include <QObject>

#include "gui/main/MenuCommand.h"

class QToolButton;
class QWidget;

namespace corvena {

// The row of thirteen toolbar icons of the main window; all hidden until a login.
class IconRow : public QObject {
    Q_OBJECT

public:
    explicit IconRow(QWidget* window);

    const QList<QToolButton*>& Buttons() const { return buttons_; }
    QToolButton* Bar() const { return btnMenuSank; }
    QToolButton* Sold() const { return btnMenuProdato; }
    QToolButton* Administration() const { return btnMenuAdministration; }
    // The icons shown only in administrator mode.
    QList<QToolButton*> AdministrationButtons() const;
    void Place(int left, int top);
    // Places the shown icons again after some were shown or hidden.
    void Repack();

Q_SIGNALS:
    void Command(corvena::MenuCommand command);
    void AdministrationPressed();

private:
    QToolButton* btnMenuMenu = nullptr;
    QToolButton* btnMenuGroup = nullptr;
    QToolButton* btnMenuMagacin = nullptr;
    QToolButton* btnMenuTable = nullptr;
    QToolButton* btnMenuSank = nullptr;
    QToolButton* btnMenuEmployee = nullptr;
    QToolButton* btnMenuAdministration = nullptr;
    QToolButton* btnMenuWorkTime = nullptr;
    QToolButton* btnMenuZarada = nullptr;
    QToolButton* btnMenuSTanjeMagacina = nullptr;
    QToolButton* btnMenuProdato = nullptr;
    QToolButton* btnMenuPlata = nullptr;
    QToolButton* btnMenuSpisakRacunaPrint = nullptr;

    QToolButton* Make(QWidget* window, const QString& name, const QString& icon,
                      MenuCommand command);
    QList<QToolButton*> buttons_;
    int left_ = 0;
    int top_ = 0;
};

}  // namespace corvena
