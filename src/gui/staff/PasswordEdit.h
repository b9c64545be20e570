#pragma once

#include <QLineEdit>

namespace corvena {

// A password edit that shows one `mask` character per typed character instead of the
// platform's dot.
class PasswordEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit PasswordEdit(QChar mask, QWidget* parent = nullptr);

    QChar Mask() const { return mask_; }

private:
    QChar mask_;
};

}  // namespace corvena
