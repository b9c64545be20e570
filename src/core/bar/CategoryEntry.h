#pragma once

#include <QString>

namespace corvena {

// A category as the bar screen's category buttons need it.
struct CategoryEntry {
    int id = 0;
    QString name;
    int rowStamp = 0;
};

}  // namespace corvena
