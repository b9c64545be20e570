#pragma once

#include <functional>

#include "core/bills/BillData.h"
#include "core/bills/BillPrinter.h"

namespace corvena {

class StationContext;
class BillTextBuilder;
class Tbaze;
class TStringGridTuraModel;

// Printing the bill an order grid holds, as the bar and the handheld screen ask for it:
// build the text into the station's bill text buffer, count the print, send it along
// the print path and, when routing is on, to the printers of the items.
namespace BillPrintService {

// The bill of a grid: its lines and total, the employee's name and the table's name.
BillData ReadBill(const TStringGridTuraModel& grid, const Tbaze& baze);

// Builds the text into `billText`, counts the print and prints along `printer`.
PrintReport PrintBill(const Tbaze& baze, const TStringGridTuraModel& grid, bool route,
                      const BillTextBuilder& builder, BillPrinter& printer, QStringList& billText);

// The same with the station's layout, settings, printers and platform.
// Raises UserError when the station has no printing platform. The print counter is
// raised before printing, so a failed print still counts; the grid of a grand-total
// bill has no bill and counts nothing.
PrintReport PrintBill(StationContext& context, const TStringGridTuraModel& grid, bool route,
                      const std::function<void(const QString&)>& traceLine = {});

}  // namespace BillPrintService

}  // namespace corvena
