#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace corvena {

// Named parameters of a statement, in the order they are bound: {{":id", 5}, ...}.
using SqlBinds = QList<QPair<QString, QVariant>>;

}  // namespace corvena
