#pragma once

// Language lines that several screens show on their buttons and column titles.
namespace corvena::CommonLines {

inline constexpr int kAmountLine = 3;
inline constexpr int kSaveLine = 18;
inline constexpr int kDateLine = 47;
inline constexpr int kCategoryLine = 80;
inline constexpr int kDeleteLine = 85;
inline constexpr int kNameLine = 88;
inline constexpr int kCloseLine = 168;
inline constexpr int kQuantityLine = 177;
inline constexpr int kWarehouseItemLine = 178;
inline constexpr int kPriceLine = 183;
inline constexpr int kExportLine = 245;

}  // namespace corvena::CommonLines
