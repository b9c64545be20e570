#pragma once

#include <QDialog>

class QLabel;
class QTimer;
class QToolButton;

namespace corvena {

class LanguageLines;

// The base of the station's dialogs: frameless, a title strip with the title and a
// message line in the same place, a close button and a 2-second message timer.
class TfPopUpDefault : public QDialog {
    Q_OBJECT

public:
    // With `lines` the language is applied at creation; a line the language lacks is
    // reported on the dialog's message line.
    explicit TfPopUpDefault(QWidget* parent = nullptr, const LanguageLines* lines = nullptr);

    // Sets the language lines of the dialog's labels and the close button's hint (line
    // 168); derived dialogs add their texts.
    virtual void ApplyDialogLanguage(const LanguageLines& lines);
    void ShowTitle(const QString& text);
    void ShowMessageLine(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* LabelINFO = nullptr;
    QLabel* labelError = nullptr;
    QToolButton* btnClose = nullptr;
    QTimer* messageTimer = nullptr;
};

}  // namespace corvena
