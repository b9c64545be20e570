#include "TfPopUp.h"

namespace corvena {

TfPopUp::TfPopUp(StationContext& context, QWidget* parent)
    : TfPopUpDefault(parent), context_(context) {
    setObjectName(QStringLiteral("fPopUp"));
}

}  // namespace corvena
