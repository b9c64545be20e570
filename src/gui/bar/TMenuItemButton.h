#pragma once

#include <QImage>
#include <QToolButton>

namespace corvena {

struct MenuItemEntry;

// A menu-item button of the bar screen: a press adds one of the item to the order.
class TMenuItemButton : public QToolButton {
    Q_OBJECT

public:
    TMenuItemButton(const MenuItemEntry& item, QSize size, QWidget* parent);

    // Draws the picture stretched into a glyph placed as `align` says ("top", "bottom",
    // "right", anything else left): above or below the caption the glyph is the button
    // height - 20 high with the picture in its rows 3 to height - 20; beside the caption
    // the picture fills a glyph of the button height - 3.
    void SetPicture(const QImage& picture, const QString& align);

    int menuId;
    QString itemName;
    int groupId;
    double price;
    int rowStamp;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the glyph and the caption go on the button.
    void GlyphAndCaption(QRect* glyph, QRect* caption) const;

    QImage glyph_;
    QString align_;
};

}  // namespace corvena
