#pragma once

#include "gui/shell/StationScreen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QPushButton;
class QTableView;

namespace corvena {

class BarChartView;
class RecordSetModel;
class ScreenHost;
class StationContext;

// The stock of every warehouse item with its average cost and value, as a grid or as a
// bar chart, with a low-stock filter; the way to the goods-received screen.
class StockScreen : public StationScreen {
    Q_OBJECT

public:
    StockScreen(StationContext& context, ScreenHost& host, QWidget* parent);

    void ApplyCreationSettings(StationContext& context, const StartingDates& dates) override;
    void Refresh() override;
    void ToggleChart();

    RecordSetModel* List() const { return list_; }
    BarChartView* Chart() const { return chartSTanjeMagacina; }

private:
    void RebuildChart();

    StationContext& context_;
    ScreenHost& host_;
    QComboBox* cbStanjeMagacinaList = nullptr;
    QCheckBox* checkStanjeMagcinaCol = nullptr;
    QDoubleSpinBox* edStanjeMagacinaCount = nullptr;
    QComboBox* cbStanjeMagacinaSort = nullptr;
    QDateEdit* dtStanjeMagacinaTotal = nullptr;
    QPushButton* btnStanjeMagacinaChart = nullptr;
    QPushButton* btnStanjeUnesiUMagacin = nullptr;
    QPushButton* btnExportStanjeMagacina = nullptr;
    QTableView* gridStanjeMagacina = nullptr;
    BarChartView* chartSTanjeMagacina = nullptr;
    RecordSetModel* list_ = nullptr;
};

}  // namespace corvena
