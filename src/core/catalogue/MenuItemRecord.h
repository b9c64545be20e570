#pragma once

#include <QString>

#include "core/common/NoId.h"

namespace corvena {

// A menu item as the menu-items screen edits it.
struct MenuItemRecord {
    int id = NO_ID;
    QString name;
    int groupId = NO_ID;
    double price = 0.0;
    QString barCode;
    QString printerDesc;
    QString picName;
    int rowStamp = NO_ID;
};

}  // namespace corvena
