#include "gui/reports/TfExportData.h"

namespace corvena {

TfExportData::TfExportData(StationContext& context, QWidget* parent)
    : TfPopUpDefault(parent), context_(context) {
    setObjectName(QStringLiteral("fExportData"));
}

}  // namespace corvena
