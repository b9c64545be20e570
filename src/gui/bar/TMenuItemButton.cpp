#include "TMenuItemButton.h"

#include <QImage>
#include <QPainter>

#include "bar/MenuItemEntry.h"

namespace corvena {

TMenuItemButton::TMenuItemButton(const MenuItemEntry& item, QSize size, QWidget* parent)
    : QToolButton(parent),
      menuId(item.id),
      itemName(item.name),
      groupId(item.groupId),
      price(item.price),
      rowStamp(item.rowStamp) {
    setFixedSize(size);
    QFont f(QStringLiteral("Arial"));
    setFont(f);
    setText(item.name.left(16));
    setToolTip(item.name);
    setCursor(Qt::PointingHandCursor);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void TMenuItemButton::SetPicture(const QImage& picture, const QString& align) {
    const int buttonHeight = height();
    const bool vertical = align == QStringLiteral("top") || align == QStringLiteral("bottom");
    QImage glyph(picture.width(), buttonHeight - 3, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    const QRect target = vertical ? QRect(0, 3, picture.width(), buttonHeight - 23)
                                  : QRect(0, 0, picture.width(), buttonHeight - 3);
    painter.drawImage(target, picture);
    painter.end();
    setIcon(QIcon(QPixmap::fromImage(glyph)));
    setIconSize(vertical ? QSize(picture.width(), buttonHeight - 20) : glyph.size());
    if (align == QStringLiteral("top")) {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    } else if (align == QStringLiteral("bottom")) {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setLayoutDirection(Qt::LeftToRight);
        setStyleSheet(QStringLiteral("QToolButton { padding-bottom: 0px; }"));
    } else {
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setLayoutDirection(align == QStringLiteral("right") ? Qt::RightToLeft : Qt::LeftToRight);
    }
    setProperty("pictureAlign", align);
}

}  // namespace corvena
