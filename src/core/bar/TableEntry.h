#pragma once

#include <QString>

namespace corvena {

// A restaurant table as the bar screen's table buttons need it.
struct TableEntry {
    int id = 0;
    QString name;
    QString barCode;
    int rowStamp = 0;
};

}  // namespace corvena
