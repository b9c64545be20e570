#include "EmployeeScreen.h"

#include <QComboBox>

#include "app/StationContext.h"

namespace corvena {

EmployeeScreen::EmployeeScreen(StationContext& context, QWidget* parent)
    : StationScreen(2, QStringLiteral("panelEmployee"), 120, QStringLiteral("Employee"), parent),
      context_(context) {
    cbEmployeeSortBy = new QComboBox(this);
    cbEmployeeSortBy->setObjectName(QStringLiteral("cbEmployeeSortBy"));
}

void EmployeeScreen::ApplyCreationSettings(StationContext& context, const StartingDates&) {
    // The two sort orders read as the first and last name captions.
    cbEmployeeSortBy->clear();
    cbEmployeeSortBy->addItem(context.Line(94));
    cbEmployeeSortBy->addItem(context.Line(95));
    cbEmployeeSortBy->setCurrentIndex(0);
}

}  // namespace corvena
