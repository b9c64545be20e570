/*
 * Turns a bill and a layout into printable lines. Build picks the order lines to print with their
 * taxes, fixes column widths from the whole bill, then fills header and footer with bill-wide
 * values and each body repetition with item values followed by the bill-wide ones. BuildBillText
 * and BuildRoutedBillText differ only in the line filter and in how a missing bill id is shown;
 * BuildPreview runs a random sample bill through BuildBillText.
 */
#include "core/bills/BillTextBuilder.h"

#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>

#include "core/common/TextFormat.h"

namespace corvena {

namespace {

using Values = QList<QPair<QString, QString>>;

const QString kName = QStringLiteral("@NAME@");
const QString kCount = QStringLiteral("@COUNT@");
const QString kAmount = QStringLiteral("@AMOUNT@");
const QString kTax = QStringLiteral("@PDV_TAX@");
const QString kPrice = QStringLiteral("@SINGLE PRICE@");
const QString kDate = QStringLiteral("@DATE@");
const QString kTime = QStringLiteral("@TIME@");
const QString kEmployee = QStringLiteral("@EMPLOYEE@");
const QString kBillId = QStringLiteral("@BILL_ID@");
const QString kTable = QStringLiteral("@TABLE@");
const QString kSum = QStringLiteral("@SUM@");
const QString kTaxSum = QStringLiteral("@PDV_TAX_SUM@");

// One pass over the line: at each position the first placeholder that starts there is
// replaced and the scan goes on after it, never inside the text put in.
QString Fill(const QString& line, const Values& values) {
    QString out;
    out.reserve(line.size());
    qsizetype i = 0;
    while (i < line.size()) {
        bool replaced = false;
        if (line.at(i) == QLatin1Char('@')) {
            for (const auto& [key, value] : values) {
                if (QStringView(line).mid(i).startsWith(key)) {
                    out += value;
                    i += key.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            out += line.at(i);
            ++i;
        }
    }
    return out;
}

// Names are compared by what they show: a letter with its accent as one character.
QString FitName(const QString& name, int width) {
    // Composing first keeps "c" plus a combining caron as one character, so the name takes the
    // width it shows.
    return PadText(name.trimmed().normalized(QString::NormalizationForm_C), width);
}

}  // namespace

Money BillTextBuilder::LineTax(Money amount) const {
    // The amount times the rate as a fraction, through Money::LineAmount: 80.00 at 20 percent is
    // LineAmount(80.0, 0.2).
    return Money::LineAmount(amount.ToDouble(), vatPercent_ / 100.0);
}

QStringList BillTextBuilder::BuildBillText(const BillData& bill) const {
    // Every menu id passes, and routed is false, so a bill without id prints "Total".
    return Build(
        bill, [](int) { return true; }, false);
}

QStringList BillTextBuilder::BuildRoutedBillText(const BillData& bill,
                                                 const QSet<int>& menuIds) const {
    return Build(
        bill, [&menuIds](int id) { return menuIds.contains(id); }, true);
}

QStringList BillTextBuilder::Build(const BillData& bill, const std::function<bool(int)>& included,
                                   bool routed) const {
    const QStringList body = BillTemplate::Lines(layout_.body);
    // Starting at 1 gives the count column at least the width of "1"; only lines with a menu id
    // count, the same lines that can be printed.
    double largest = 1;
    for (const ChargedLine& charged : bill.lines) {
        if (charged.line.menuId != NO_ID) {
            largest = std::max(largest, charged.line.quantity);
        }
    }
    // Widths come from the whole bill even for a routed bill, so every printer's columns line up
    // alike.
    const int countWidth = static_cast<int>(GeneralNumber(largest).size());
    // The total is taken as the widest amount: a total shown as "1,234.50" makes every money
    // column 8 wide.
    const int moneyWidth =
        static_cast<int>(FormatNumber(numberFormat_, bill.total).trimmed().size());

    QList<QPair<const ChargedLine*, Money>> printed;
    Money taxSum;
    for (const ChargedLine& charged : bill.lines) {
        // Lines without a menu id are neither printed nor taxed.
        if (charged.line.menuId == NO_ID || !included(charged.line.menuId)) {
            continue;
        }
        const Money tax = LineTax(charged.amount);
        // The pointer stays valid because bill, and so bill.lines, outlives `printed`.
        printed.append({&charged, tax});
        // Without body lines no tax is printed, so the tax sum stays zero and matches what the
        // bill shows.
        if (!body.isEmpty()) {
            taxSum += tax;
        }
    }

    // Date and time follow the system locale's short format.
    const QLocale locale = QLocale::system();
    const Values whole = {
        {kDate, locale.toString(bill.dateTime.date(), QLocale::ShortFormat)},
        {kTime, locale.toString(bill.dateTime.time(), QLocale::ShortFormat)},
        {kEmployee, bill.employeeName},
        {kBillId,
         bill.billId == NO_ID && !routed ? QStringLiteral("Total") : QString::number(bill.billId)},
        {kTable, bill.tableName},
        {kSum, FormatAmount(moneyWidth, bill.total)},
        {kTaxSum, FormatAmount(moneyWidth, taxSum)},
    };

    QStringList text;
    // Header and footer get only bill-wide values; an item placeholder there stays as literal
    // text.
    for (const QString& line : BillTemplate::Lines(layout_.header)) {
        text << Fill(line, whole);
    }
    for (const auto& [charged, tax] : printed) {
        Values values = {
            {kName, FitName(charged->line.name, layout_.itemWidth)},
            {kCount, FormatAmount(countWidth, charged->line.quantity)},
            {kAmount, FormatAmount(moneyWidth, charged->amount)},
            {kTax, FormatAmount(moneyWidth, tax)},
            {kPrice, FormatAmount(moneyWidth, charged->line.price)},
        };
        // Appended after the item keys, so Fill tries item placeholders first.
        values += whole;
        for (const QString& line : body) {
            text << Fill(line, values);
        }
    }
    for (const QString& line : BillTemplate::Lines(layout_.footer)) {
        text << Fill(line, whole);
    }
    return text;
}

QString BillTextBuilder::BuildPreview(QRandomGenerator& random, const QDateTime& now) const {
    // Upper bounds are exclusive: a count of 1 to 10, bill id 1 to 5000, table 1 to 50; all four
    // items share the one count.
    const int count = random.bounded(1, 11);
    BillData sample;
    sample.billId = random.bounded(1, 5001);
    sample.tableName = QString::number(random.bounded(1, 51));
    sample.employeeName = QStringLiteral("Petar Petrovic");
    sample.dateTime = now;
    const QList<QPair<QString, double>> items = {{QStringLiteral("Coca cola"), 80},
                                                 {QStringLiteral("Smirnof 0.3"), 120},
                                                 {QStringLiteral("Pils"), 80},
                                                 {QStringLiteral("Caffe"), 50}};
    int id = 1;
    for (const auto& [name, price] : items) {
        const Money amount = Money::LineAmount(count, price);
        // Menu ids 1 to 4 are not NO_ID, so Build prints every sample item.
        sample.lines.append({OrderLine{id++, name, static_cast<double>(count), price}, amount});
        sample.total += amount;
    }
    return BuildBillText(sample).join(QLatin1Char('\n'));
}

}  // namespace corvena
