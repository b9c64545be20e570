/*
 * Connects bill printing and the printer choice to the station. The Qt print platform is installed
 * on first use, BillPrintService does the printing, and its notices and failures are shown through
 * the prompts.
 */
#include "gui/bills/BillPrinting.h"

#include <QComboBox>

#include "core/bills/BillPrintService.h"
#include "core/bills/PrinterListStore.h"
#include "core/common/NoId.h"
#include "core/station/StationContext.h"
#include "gui/bills/BillLines.h"
#include "gui/bills/QtPrintPlatform.h"
#include "gui/shell/Prompts.h"

namespace corvena {

void BillPrinting::EnsurePlatform(StationContext& context) {
    if (context.Printing() == nullptr) {
        context.SetPrinting(std::make_unique<QtPrintPlatform>());
    }
}

bool BillPrinting::PrintBill(StationContext& context, const TStringGridTuraModel& grid,
                             bool routeToPrinters) {
    EnsurePlatform(context);
    // Lines the service reports while printing are shown at once; the notices collected in the
    // report are shown after it returns.
    const PrintReport report = BillPrintService::PrintBill(
        context, grid, routeToPrinters, [](const QString& line) { Prompts::Get().Info(line); });
    for (const QString& notice : report.notices) {
        Prompts::Get().Info(notice);
    }
    if (!report.failures.isEmpty()) {
        // All failures go into one error box, one failure per line.
        Prompts::Get().Error(report.failures.join(QLatin1Char('\n')));
        return false;
    }
    return true;
}

void BillPrinting::LoadPrinterList(StationContext& context) {
    EnsurePlatform(context);
    context.Printers() = PrinterList::FromQueues(
        context.Printing()->Queues(), PrinterListStore(context.Database()).LoadPrinters());
}

void BillPrinting::FillPrinterCombo(QComboBox& combo, StationContext& context) {
    combo.clear();
    combo.addItem(
        QStringLiteral("-- ") + context.Line(BillLines::kNoPrinterLine) + QStringLiteral(" --"),
        NO_ID);
    for (const PrinterRow& row : context.Printers().Rows()) {
        // Each printer's description serves as both its item text and its item data.
        combo.addItem(row.description, row.description);
    }
    combo.setCurrentIndex(0);
}

}  // namespace corvena
