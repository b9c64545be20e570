#pragma once

#include "gui/reports/ReportDates.h"
#include "gui/shell/StationScreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace corvena {

class RecordSetModel;
class StationContext;

// Quantities and amounts sold per menu item, optionally per waiter.
class SoldItemsScreen : public StationScreen {
    Q_OBJECT

public:
    SoldItemsScreen(StationContext& context, QWidget* parent);

    void ApplyCreationSettings(StationContext& context, const StartingDates& dates) override;
    void Opening() override;
    void Refresh() override;

    RecordSetModel* List() const { return list_; }

private:
    void WaitersClicked();
    // Entries 0-3 always; entry 4 (by waiter) only while the list is per waiter.
    void UpdateSortEntries();

    StationContext& context_;
    QCheckBox* checkProdatoKonobari = nullptr;
    QComboBox* cbProdatoKonobar = nullptr;
    QComboBox* cbProdatoGrupe = nullptr;
    ReportDates dates_;
    QComboBox* cbProdatoSortBy = nullptr;
    QLabel* labProdatoTotal = nullptr;
    QPushButton* btnExportProdato = nullptr;
    QTableView* gridProdato = nullptr;
    RecordSetModel* list_ = nullptr;
};

}  // namespace corvena
