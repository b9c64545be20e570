#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/bills/BillData.h"
#include "core/bills/BillTemplate.h"

class QRandomGenerator;

namespace corvena {

// Fills a bill layout's placeholders from a bill. Each line is read once from left to
// right: text put in for a placeholder (an item or table name) is never searched for
// placeholders again. Money and quantities are formatted with "#,##0.00" and padded on
// the left to their column width; line taxes are rounded to the cent before they are
// summed, so the printed sum is the sum of the printed taxes.
class BillTextBuilder {
public:
    BillTextBuilder(BillTemplate layout, QString numberFormat, double vatPercent)
        : layout_(std::move(layout)),
          numberFormat_(std::move(numberFormat)),
          vatPercent_(vatPercent) {}

    // The whole bill: header, the body once per order line, footer.
    QStringList BuildBillText(const BillData& bill) const;
    // The bill of a routed printer: body lines only for the items in `menuIds`; widths
    // and "@SUM@" from the whole bill, "@PDV_TAX_SUM@" from the included lines, and the
    // bill id always as a number.
    QStringList BuildRoutedBillText(const BillData& bill, const QSet<int>& menuIds) const;
    // A sample bill of four items (random bill id, table and count) as one text.
    QString BuildPreview(QRandomGenerator& random, const QDateTime& now) const;

    // The tax of a line amount at the builder's rate, to the cent.
    Money LineTax(Money amount) const;

private:
    QStringList Build(const BillData& bill, const std::function<bool(int)>& included,
                      bool routed) const;

    BillTemplate layout_;
    QString numberFormat_;
    double vatPercent_;
};

}  // namespace corvena
