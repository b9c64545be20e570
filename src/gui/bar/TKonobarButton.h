#pragma once

#include <QToolButton>

namespace corvena {

// A waiter button of the bar screen: the order is saved on the pressed waiter's name.
class TKonobarButton : public QToolButton {
    Q_OBJECT

public:
    TKonobarButton(int employeeId, const QString& userName, const QString& fullName,
                   QWidget* parent);

    int employeeId;
    QString fullName;
};

}  // namespace corvena
