/*
 * Named indices of the catalogue's language lines, passed to Tbaze::LineText and UserError so the
 * stores raise refusals by constant; each value must match the line it names in the language text.
 */
#pragma once

// Language lines of the catalogue: categories, warehouse items, tables, menu items and
// warehouse entries.
namespace corvena::CatalogueLines {

inline constexpr int kName = 0;
inline constexpr int kQuantity = 1;
inline constexpr int kPrice = 2;
inline constexpr int kRequired = 129;
inline constexpr int kNotANumber = 130;
inline constexpr int kRecipeNoItem = 151;
inline constexpr int kRecipeNotAboveZero = 152;
inline constexpr int kNoCategory = 153;

inline constexpr int kCategoryRequired = 179;
inline constexpr int kTableRequired = 181;
inline constexpr int kWarehouseItemRequired = 182;

inline constexpr int kCategoryTaken = 186;
inline constexpr int kWarehouseItemTaken = 187;
inline constexpr int kMenuItemTaken = 188;
inline constexpr int kTableTaken = 189;
// One bar-code line serves every kind with a bar code, and ConstraintRefusal::Run raises it for
// any unique refusal whose message names a bar code.
inline constexpr int kBarCodeTaken = 264;

inline constexpr int kCategoryInUse = 190;
inline constexpr int kMenuItemInUse = 191;
inline constexpr int kTableInUse = 192;
inline constexpr int kWarehouseItemInUse = 204;

}  // namespace corvena::CatalogueLines
