#include "gui/staff/PasswordEdit.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace corvena {

namespace {

// The application's style with another password character.
class MaskStyle : public QProxyStyle {
public:
    explicit MaskStyle(QChar mask)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), mask_(mask) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) {
            return mask_.unicode();
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar mask_;
};

// One style per mask character, living as long as the application: a widget does not
// own the style it is given.
QStyle* StyleFor(QChar mask) {
    static QHash<char16_t, QPointer<QStyle>> styles;
    QPointer<QStyle>& style = styles[mask.unicode()];
    if (style.isNull()) {
        style = new MaskStyle(mask);
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

PasswordEdit::PasswordEdit(QChar mask, QWidget* parent) : QLineEdit(parent), mask_(mask) {
    setStyle(StyleFor(mask));
    setEchoMode(QLineEdit::Password);
}

}  // namespace corvena
