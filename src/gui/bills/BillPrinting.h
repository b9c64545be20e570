#pragma once

class QComboBox;

namespace corvena {

class StationContext;
class TStringGridTuraModel;

// Prints the bill an order grid holds along the station's print path.
namespace BillPrinting {

// `routeToPrinters`: also give every printer named by the items' printer
// descriptions a bill of its own items. A failure is shown in the error box, naming the
// printer; the order stays as it was saved. Returns whether every job went out.
bool PrintBill(StationContext& context, const TStringGridTuraModel& grid, bool routeToPrinters);

// Installs the platform's printing when the station has none yet (tests bring their own).
void EnsurePlatform(StationContext& context);
// Reads the installed queues in the platform's order with their stored descriptions.
void LoadPrinterList(StationContext& context);
// The no-printer entry (value NO_ID), then every description of the printer list.
void FillPrinterCombo(QComboBox& combo, StationContext& context);

}  // namespace BillPrinting

}  // namespace corvena
