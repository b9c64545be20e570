#pragma once

#include <QList>
#include <QString>

namespace corvena {

// A name with its record id, as selection boxes and button rows list them.
struct NameId {
    QString name;
    int id = 0;

    friend bool operator==(const NameId&, const NameId&) = default;
};

using NameList = QList<NameId>;

}  // namespace corvena
