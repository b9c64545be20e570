#include "BarScreen.h"

#include <QLineEdit>

#include "app/StationContext.h"

namespace corvena {

BarScreen::BarScreen(StationContext& context, QWidget* parent)
    : StationScreen(4, QStringLiteral("panelSank"), 119, QStringLiteral("Sank"), parent),
      context_(context) {
    edSankBarKod = new QLineEdit(this);
    edSankBarKod->setObjectName(QStringLiteral("edSankBarKod"));
}

void BarScreen::ApplyCreationSettings(StationContext&, const StartingDates&) {
    // A scanner types into this edit; the user never sees it.
    edSankBarKod->setGeometry(0, 0, 1, 1);
    edSankBarKod->clear();
}

void BarScreen::FocusBarCode() {
    edSankBarKod->clear();
    edSankBarKod->setFocus();
}

}  // namespace corvena

namespace corvena {

void BarScreen::RebuildWaiterButtons() {}

void BarScreen::CategoriesChanged() {}

void BarScreen::MenuChanged() {}

}  // namespace corvena
