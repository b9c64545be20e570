#pragma once

#include "app/StationScreen.h"

class QComboBox;

namespace corvena {

class StationContext;

// The employees screen: the staff list with its filter and the edit panel.
class EmployeeScreen : public StationScreen {
    Q_OBJECT

public:
    EmployeeScreen(StationContext& context, QWidget* parent);

    void ApplyCreationSettings(StationContext& context, const StartingDates& dates) override;

    QComboBox* cbEmployeeSortBy = nullptr;

private:
    StationContext& context_;
};

}  // namespace corvena
