#pragma once

#include <QString>

namespace corvena {

// A menu item as the bar screen's buttons and bar-code lookups need it.
struct MenuItemEntry {
    int id = 0;
    QString name;
    double price = 0.0;
    int groupId = 0;
    QString barCode;
    QString pictureName;
    int rowStamp = 0;
};

}  // namespace corvena
