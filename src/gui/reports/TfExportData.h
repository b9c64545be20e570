#pragma once

#include "gui/shell/TfPopUpDefault.h"

namespace corvena {

class StationContext;

// The export dialog of the report grids.
class TfExportData : public TfPopUpDefault {
    Q_OBJECT

public:
    explicit TfExportData(StationContext& context, QWidget* parent = nullptr);

private:
    StationContext& context_;
};

}  // namespace corvena
