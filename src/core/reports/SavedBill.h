#pragma once

#include "core/bills/BillData.h"

namespace corvena {

class Tbaze;

// A saved bill read back for its bill text: waiter, table, time and lines as stored.
namespace SavedBill {

// `found` false (and an empty bill) when the bill has no line.
BillData Read(const Tbaze& baze, int billId, bool* found = nullptr);

}  // namespace SavedBill

}  // namespace corvena
