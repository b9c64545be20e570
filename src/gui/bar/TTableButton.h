#pragma once

#include <QToolButton>

namespace corvena {

struct TableEntry;

// A table button of the bar screen: at most one table is pressed, and pressing it
// again releases it.
class TTableButton : public QToolButton {
    Q_OBJECT

public:
    TTableButton(const TableEntry& table, QWidget* parent);

    int tableId;
    int rowStamp;
    QString tableName;
};

}  // namespace corvena
