#pragma once

#include <QFrame>
#include <QList>

#include "gui/main/MenuCommand.h"

class QLabel;
class QMenu;
class QAction;

namespace corvena {

// The text menu bar `panelTopMenu`: the reports, administration and about labels, each
// opening its popup menu.
class TopMenus : public QFrame {
    Q_OBJECT

public:
    explicit TopMenus(QWidget* window);

    QAction* Item(const QString& name) const;
    QList<QAction*> Items() const;
    // Where the label's popup opens: below the label, in screen coordinates.
    QPoint PopupPoint(const QLabel* label) const;

Q_SIGNALS:
    void Command(corvena::MenuCommand command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* labMenureports = nullptr;
    QLabel* labMenuAdministration = nullptr;
    QLabel* labMenuAbout = nullptr;
    QMenu* menuReports = nullptr;
    QMenu* menuAdministration = nullptr;
    QMenu* menuAbout = nullptr;
    QLabel* MakeLabel(const QString& name, const QString& text);
    QAction* AddItem(QMenu* menu, const QString& name, const QString& text, MenuCommand command);

    QWidget* window_;
};

}  // namespace corvena
