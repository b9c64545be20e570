#pragma once

// Language lines of the catalogue's dialogs and screens (captions and hints; the stores'
// messages are in core/catalogue/CatalogueLines.h).
namespace corvena::CatalogueCaptions {

inline constexpr int kRecipeHintLine = 137;
inline constexpr int kNewLine = 174;
inline constexpr int kTableNameLine = 176;
inline constexpr int kCategoryNameLine = 180;
inline constexpr int kSummaryViewLine = 203;
inline constexpr int kStockNoteLine = 205;
inline constexpr int kBarCodeLine = 263;
inline constexpr int kWarehouseListHintLine = 265;
inline constexpr int kConfirmDeleteLine = 271;

}  // namespace corvena::CatalogueCaptions
