#pragma once

#include "app/StationScreen.h"

class QLineEdit;

namespace corvena {

class StationContext;

// The bar screen, where waiters compose, save and collect orders.
class BarScreen : public StationScreen {
    Q_OBJECT

public:
    BarScreen(StationContext& context, QWidget* parent);

    void ApplyCreationSettings(StationContext& context, const StartingDates& dates) override;
    // Empties the hidden bar-code edit and gives it the focus, ready for a scanner.
    void FocusBarCode();
    // The waiter buttons follow the employees logged in at this station.
    void RebuildWaiterButtons();
    // The cache reloaded the categories or the menu items.
    void CategoriesChanged();
    void MenuChanged();

    QLineEdit* edSankBarKod = nullptr;

private:
    StationContext& context_;
};

}  // namespace corvena
