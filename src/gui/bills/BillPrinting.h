#pragma once

namespace corvena {

class StationContext;
class TStringGridTuraModel;

// Prints the bill an order grid holds along the station's print path.
namespace BillPrinting {

// `routeToPrinters`: also give every printer named by the items' printer
// descriptions a bill of its own items. Returns whether a bill was printed.
bool PrintBill(StationContext& context, const TStringGridTuraModel& grid, bool routeToPrinters);

}  // namespace BillPrinting

}  // namespace corvena
