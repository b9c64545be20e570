#pragma once

#include <QLabel>

namespace corvena {

// A label that shows a language line: `languageItem` names the line, a negative value
// keeps the label's own caption.
class TFlabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int languageItem READ LanguageItem WRITE SetLanguageItem)

public:
    explicit TFlabel(QWidget* parent = nullptr);
    TFlabel(const QString& name, int languageItem, const QString& caption, QWidget* parent);

    int LanguageItem() const { return languageItem_; }
    void SetLanguageItem(int line) { languageItem_ = line; }

private:
    int languageItem_ = -1;
};

}  // namespace corvena
