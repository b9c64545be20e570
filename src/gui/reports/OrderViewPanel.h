#pragma once

#include <QFrame>

class QPlainTextEdit;
class QPushButton;

namespace corvena {

class StationContext;

// The order view of the dialog form: a saved bill's text, read-only.
class OrderViewPanel : public QFrame {
    Q_OBJECT

public:
    explicit OrderViewPanel(StationContext& context, QWidget* parent);

    // Fills the memo with the bill text of the saved bill.
    void Load(int billId);

private:
    StationContext& context_;
    QPlainTextEdit* memoTura = nullptr;
    QPushButton* btnPrikaziTuruClose = nullptr;
};

}  // namespace corvena
