#pragma once

namespace corvena {

class StationContext;
class TStringGridTuraModel;

// Prints the bill an order grid holds along the station's print path.
class BillPrinting {
public:
    // `routeToPrinters`: also give every printer named by the items' printer
    // descriptions a bill of its own items. Returns whether a bill was printed.
    static bool PrintBill(StationContext& context, const TStringGridTuraModel& grid,
                          bool routeToPrinters);
};

}  // namespace corvena
