#pragma once

#include <QColor>
#include <QWidget>

namespace corvena {

// A dot-matrix display of a fixed number of character cells: numbers are formatted by
// the station's number format and right-aligned in the cells.
class TLCDLabel : public QWidget {
    Q_OBJECT

public:
    explicit TLCDLabel(int cells = 16, QWidget* parent = nullptr);

    // The value formatted with `picture`, padded with spaces on the left to the cells.
    void ShowValue(double value, const QString& picture);
    void SetText(const QString& text);
    QString Text() const { return text_; }
    void SetLitColour(const QColor& colour) { lit_ = colour; }
    // The text of a value as the display holds it (longer texts stay whole).
    static QString Cells(double value, const QString& picture, int cells);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int cells_;
    QString text_;
    QColor lit_ = QColor(0x20, 0x60, 0xFF);
};

}  // namespace corvena
