/*
 * Text line numbers for the report screens. They are passed to the station's Line lookup and to
 * TFlabel to get the texts shown on labels, check boxes, radio buttons and prompts.
 */
#pragma once

namespace corvena::ReportLines {

inline constexpr int kFrom = 64;
inline constexpr int kTo = 65;
inline constexpr int kWaiter = 67;
inline constexpr int kUnpaid = 69;
inline constexpr int kPaid = 70;
inline constexpr int kAllBills = 71;
inline constexpr int kWithTime = 72;
inline constexpr int kWithBills = 73;
inline constexpr int kTakingsCaption = 74;
inline constexpr int kCategories = 75;
inline constexpr int kSortBy = 76;
inline constexpr int kSoldCaption = 77;
inline constexpr int kPrintedMoreThan = 63;
// Four lines kept as an array, read by position instead of by name.
inline constexpr int kSortEntries[] = {158, 159, 160, 259};
inline constexpr int kSortByWaiter = 260;
inline constexpr int kTakingsTotal = 258;
inline constexpr int kSoldTotal = 257;
inline constexpr int kConfirmDeleteBill = 271;
inline constexpr int kPercentage = 110;
inline constexpr int kFixed = 111;
inline constexpr int kSalesPerEmployee = 112;
inline constexpr int kSalaryCaption = 108;
inline constexpr int kPaymentsCaption = 109;
inline constexpr int kSaveToFile = 252;

}  // namespace corvena::ReportLines
