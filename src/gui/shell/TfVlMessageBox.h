#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace corvena {

// The program's own modal error box: frameless, rounded, sized to its message.
class TfVlMessageBox : public QDialog {
    Q_OBJECT

public:
    static constexpr int kWrapWidth = 700;

    explicit TfVlMessageBox(QWidget* parent = nullptr);
    ~TfVlMessageBox() override;

    // The box created at start; made on first use when there is none.
    static TfVlMessageBox& Instance();

    // Lays the box out for `text` (without showing it).
    void Prepare(const QString& text);
    // Prepares, centres on the screen and shows the box modally.
    void ShowError(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* icon_ = nullptr;
    QLabel* lab = nullptr;
    QPushButton* btnOk = nullptr;
};

}  // namespace corvena
