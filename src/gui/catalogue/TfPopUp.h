#pragma once

#include "app/TfPopUpDefault.h"

namespace corvena {

class StationContext;

// The dialog form for tables, categories and warehouse items, the password prompt and
// the order view; `Kind()` tells which one it shows.
class TfPopUp : public TfPopUpDefault {
    Q_OBJECT

public:
    enum Kind { kNone = -1, kWarehouse = 0, kGroup = 1, kTable = 2, kPassword = 3, kOrder = 4 };

    explicit TfPopUp(StationContext& context, QWidget* parent = nullptr);

    int Kind() const { return kind_; }

protected:
    StationContext& context_;
    int kind_ = kNone;
};

}  // namespace corvena
