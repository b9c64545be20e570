/*
 * A read-only frame inside the TfPopUp dialog that shows a saved bill's text, and the TfPopUp
 * method that opens it. ShowOrder makes the panel once and marks the dialog as showing an order.
 * It then sets the title, loads the bill and runs the dialog modally; afterwards it hides the
 * panel and clears the mark. The Close button ends the dialog through reject.
 */
#include "gui/reports/OrderViewPanel.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/bills/BillTextBuilder.h"
#include "core/reports/SavedBill.h"
#include "core/station/StationContext.h"
#include "gui/catalogue/TfPopUp.h"
#include "gui/shell/CommonLines.h"
#include "gui/shell/ErrorGuard.h"

namespace corvena {

namespace {
// Text line that starts the dialog title, followed by " : " and the bill id.
constexpr int kOrderInfoLine = 207;
}

OrderViewPanel::OrderViewPanel(StationContext& context, QWidget* parent)
    : QFrame(parent), context_(context) {
    setObjectName(QStringLiteral("panelPrikaziTuru"));
    setGeometry(5, 28, 425, 381);
    auto* layout = new QVBoxLayout(this);
    memoTura = new QPlainTextEdit(this);
    memoTura->setObjectName(QStringLiteral("memoTura"));
    memoTura->setReadOnly(true);
    // A fixed-width font without wrapping keeps each bill line on one row.
    memoTura->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::Monospace);
    memoTura->setFont(mono);
    btnPrikaziTuruClose =
        new QPushButton(context_.Texts().LineOrFallback(CommonLines::kCloseLine), this);
    btnPrikaziTuruClose->setObjectName(QStringLiteral("btnPrikaziTuruClose"));
    layout->addWidget(memoTura, 1);
    layout->addWidget(btnPrikaziTuruClose, 0, Qt::AlignRight);
    connect(btnPrikaziTuruClose, &QPushButton::clicked, this, ErrorGuard::Slot([this] {
                // Rejects only when the panel's window is a QDialog; otherwise the click does
                // nothing.
                if (auto* dialog = qobject_cast<QDialog*>(window())) {
                    dialog->reject();
                }
            }));
    hide();
}

void OrderViewPanel::Load(int billId) {
    // The text follows the station's bill layout, number format and VAT percent; the lines are
    // joined with LF.
    const BillTextBuilder builder(context_.BillLayout(), context_.Settings().numberFormat,
                                  context_.Settings().vatPercent);
    memoTura->setPlainText(builder.BuildBillText(SavedBill::Read(context_.Database(), billId))
                               .join(QLatin1Char('\n')));
}

// The order view is this file's part of the dialog form.
void TfPopUp::ShowOrder(int billId) {
    if (orderView_ == nullptr) {
        orderView_ = new OrderViewPanel(context_, this);
    }
    kind_ = kOrder;
    ShowTitle(context_.Line(kOrderInfoLine) + QStringLiteral(" : ") + QString::number(billId));
    orderView_->Load(billId);
    orderView_->show();
    // Fits the dialog around the panel: a 425 by 381 frame gives 435 by 414.
    resize(orderView_->width() + 10, orderView_->height() + 33);
    exec();
    orderView_->hide();
    kind_ = kNone;
}

}  // namespace corvena
