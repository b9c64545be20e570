#include "gui/bills/BillPrinting.h"

namespace corvena {

// The bill layout and the printers come with the bills part of the station; until it is
// there, nothing is printed and the caller carries on as after a cancelled print.
bool BillPrinting::PrintBill(StationContext&, const TStringGridTuraModel&, bool) {
    return false;
}

}  // namespace corvena
