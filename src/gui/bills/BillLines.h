#pragma once

// Language lines of bills and printing.
namespace corvena::BillLines {

// The password of the bill's own employee was not typed for a reprint.
inline constexpr int kReprintRefusedLine = 193;
// The no-printer entry of the printer choice.
inline constexpr int kNoPrinterLine = 184;

}  // namespace corvena::BillLines
