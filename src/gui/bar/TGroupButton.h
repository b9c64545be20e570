#pragma once

#include <QToolButton>

namespace corvena {

// A category button of the bar screen.
class TGroupButton : public QToolButton {
    Q_OBJECT

public:
    TGroupButton(int groupId, const QString& groupName, int rowStamp, QWidget* parent);

    int groupId;
    QString groupName;
    int rowStamp;
};

}  // namespace corvena
