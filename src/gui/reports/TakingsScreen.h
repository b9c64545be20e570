/*
 * Declares the takings screen. It has StationScreen overrides for creation settings, opening and
 * refresh, plus accessors for the loaded list model and the chart. Private handlers react to the
 * time checkbox and the chart button, and a builder fills the chart from list_. Every widget
 * pointer starts null until the constructor creates it.
 */
#pragma once

#include "gui/reports/ReportDates.h"
#include "gui/shell/StationScreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace corvena {

class BarChartView;
class RecordSetModel;
class ScreenHost;
class StationContext;

// Takings per waiter and day, or per bill, with a bar chart and the total.
class TakingsScreen : public StationScreen {
    Q_OBJECT

public:
    // The context and the host are held by reference and must outlive the screen.
    TakingsScreen(StationContext& context, ScreenHost& host, QWidget* parent);

    void ApplyCreationSettings(StationContext& context, const StartingDates& dates) override;
    void Opening() override;
    void Refresh() override;

    RecordSetModel* List() const { return list_; }
    // This returns the chart widget itself, whether it is shown or hidden.
    BarChartView* Chart() const { return chartPregledPazara; }

private:
    void TimeClicked();
    void ChartClicked();
    void BuildChart();

    StationContext& context_;
    ScreenHost& host_;
    QComboBox* cbPregledPazaraEmployee = nullptr;
    ReportDates dates_;
    QRadioButton* rbPregledPazaraNeplaceni = nullptr;
    QRadioButton* rbPregledPazaraPlaceni = nullptr;
    QRadioButton* rbPregledPazaraSvi = nullptr;
    QCheckBox* checkPregledPazaraTime = nullptr;
    QCheckBox* checkPregledPazaraRacuni = nullptr;
    QPushButton* btnPregledPazaraChart = nullptr;
    QPushButton* btnExportPregledPazara = nullptr;
    QLabel* labPazarTotal = nullptr;
    QTableView* gridPregledPazara = nullptr;
    BarChartView* chartPregledPazara = nullptr;
    RecordSetModel* list_ = nullptr;
};

}  // namespace corvena
