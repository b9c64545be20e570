#pragma once

#include <QToolButton>

namespace corvena {

struct MenuItemEntry;

// A menu-item button of the bar screen: a press adds one of the item to the order.
class TMenuItemButton : public QToolButton {
    Q_OBJECT

public:
    TMenuItemButton(const MenuItemEntry& item, QSize size, QWidget* parent);

    // Draws the picture stretched into a glyph placed as `align` says ("top", "bottom",
    // "right", anything else left).
    void SetPicture(const QImage& picture, const QString& align);

    int menuId;
    QString itemName;
    int groupId;
    double price;
    int rowStamp;
};

}  // namespace corvena
