/*
 * Turns an order grid into BillData, builds its text with BillTextBuilder and hands it to
 * BillPrinter, optionally with per-item printer routes from PrinterListStore. The StationContext
 * overload builds the builder and printer from the station's settings and then follows the same
 * path. It writes the text into the station's bill text buffer.
 */
#include "core/bills/BillPrintService.h"

#include "core/bar/BarCatalogStore.h"
#include "core/bar/TStringGridTuraModel.h"
#include "core/bills/BillTextBuilder.h"
#include "core/bills/PrintPlatform.h"
#include "core/bills/PrinterListStore.h"
#include "core/common/UserError.h"
#include "core/staff/EmployeeStore.h"
#include "core/station/StationContext.h"

namespace corvena {

BillData BillPrintService::ReadBill(const TStringGridTuraModel& grid, const Tbaze& baze) {
    BillData bill;
    bill.billId = grid.BillId();
    bill.employeeName = EmployeeStore(baze).EmployeeNameById(grid.EmployeeId());
    bill.tableName = BarCatalogStore(baze).TableName(grid.TableId());
    bill.dateTime = grid.BillDateTime();
    // Runs from row 1 to the empty last row. That row, and any line without a menu id, gives NO_ID
    // and is skipped.
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (grid.LineMenuId(row) == NO_ID) {
            continue;
        }
        bill.lines.append({OrderLine{grid.LineMenuId(row), grid.LineName(row),
                                     grid.LineQuantity(row), grid.LinePrice(row)},
                           grid.LineAmount(row)});
    }
    // This is the grid's own exact total, not a sum of the copied lines.
    bill.total = grid.TotalAmount();
    return bill;
}

PrintReport BillPrintService::PrintBill(const Tbaze& baze, const TStringGridTuraModel& grid,
                                        bool route, const BillTextBuilder& builder,
                                        BillPrinter& printer, QStringList& billText) {
    const BillData bill = ReadBill(grid, baze);
    billText = builder.BuildBillText(bill);
    // The print is counted as soon as the text is built, whatever Print then reports.
    grid.IncrementPrintCounter(baze);
    QList<QPair<int, QString>> routes;
    if (route) {
        QList<int> ids;
        for (const ChargedLine& charged : bill.lines) {
            ids.append(charged.line.menuId);
        }
        routes = PrinterListStore(baze).MenuPrinterDescriptions(ids);
    }
    // A null routes pointer makes the printer print the whole bill only.
    return printer.Print(billText, builder, bill, route ? &routes : nullptr);
}

PrintReport BillPrintService::PrintBill(StationContext& context, const TStringGridTuraModel& grid,
                                        bool route,
                                        const std::function<void(const QString&)>& traceLine) {
    PrintPlatform* platform = context.Printing();
    if (platform == nullptr) {
        throw UserError(QStringLiteral("This station has no printing."));
    }
    const StartupSettings& settings = context.Settings();
    const BillTextBuilder builder(context.BillLayout(), settings.numberFormat, settings.vatPercent);
    BillPrinter printer(*platform, context.Printers(),
                        {settings.printMode, settings.printFontName, settings.printFontSize,
                         context.Folders().program});
    // The callback receives lines only in print mode 0.
    printer.traceLine = traceLine;
    return PrintBill(context.Database(), grid, route, builder, printer, context.BillText());
}

}  // namespace corvena
