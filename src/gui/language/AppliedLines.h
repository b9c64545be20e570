#pragma once

// Language lines that the language apply puts on controls outside the binding table.
namespace corvena::AppliedLines {

// The placeholder menus of the bill layout: six header entries from line 34, three body
// entries from line 40, the tax entries and the body's last entry.
inline constexpr int kBillHeaderFirstLine = 34;
inline constexpr int kBillHeaderCount = 6;
inline constexpr int kBillHeaderTaxLine = 277;
inline constexpr int kBillBodyFirstLine = 40;
inline constexpr int kBillBodyCount = 3;
inline constexpr int kBillBodyTaxLine = 276;
inline constexpr int kBillBodyLastLine = 278;
// The two sort orders of the stock screen, named like its first two columns.
inline constexpr int kStockSortFirstLine = 61;
inline constexpr int kStockSortSecondLine = 62;

}  // namespace corvena::AppliedLines
