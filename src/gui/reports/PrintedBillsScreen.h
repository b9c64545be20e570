#pragma once

#include "gui/reports/ReportDates.h"
#include "gui/shell/StationScreen.h"

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTableView;

namespace corvena {

class RecordSetModel;
class ScreenHost;
class StationContext;

// The bills saved or printed in a period with their print counters; deleting a bill.
class PrintedBillsScreen : public StationScreen {
    Q_OBJECT

public:
    PrintedBillsScreen(StationContext& context, ScreenHost& host, QWidget* parent);

    void ApplyCreationSettings(StationContext& context, const StartingDates& dates) override;
    void Opening() override;
    void Refresh() override;
    // Deletes the current row's bill after a confirmation; its stock goes back.
    void DeleteBill();
    // Opens the order view of the row's bill.
    void ShowBill(int row);

    RecordSetModel* List() const { return list_; }

private:
    void CounterClicked();

    StationContext& context_;
    ScreenHost& host_;
    ReportDates dates_;
    QCheckBox* checkPrintBill = nullptr;
    QSpinBox* edPrintPlata = nullptr;
    QPushButton* btnDeleteRacun = nullptr;
    QPushButton* btnExportPrintRacun = nullptr;
    QTableView* gridPrintRacun = nullptr;
    RecordSetModel* list_ = nullptr;
};

}  // namespace corvena
