#pragma once

#include "gui/shell/StationScreen.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;

namespace corvena {

class RecordSetModel;
class ScreenHost;
class StationContext;

// Goods received: a new entry for the chosen warehouse item with the stock list on the
// left, the entries of a period (detail or summed per item and day) on the right.
class WarehouseEntryScreen : public StationScreen {
    Q_OBJECT

public:
    WarehouseEntryScreen(StationContext& context, ScreenHost& host, QWidget* parent);

    void ApplyCreationSettings(StationContext& context, const StartingDates& dates) override;
    void Opening() override;
    void Refresh() override;

    // Selects the item with that bar code as if it were clicked; false when there is none.
    bool BarCode(const QString& code);
    void SaveEntry();
    void DeleteEntry();

    RecordSetModel* StockList() const { return stock_; }
    RecordSetModel* Entries() const { return entries_; }

private:
    void SelectItem(int magId);
    void ItemChosen();

    StationContext& context_;
    ScreenHost& host_;
    QListWidget* lbMagacinList = nullptr;
    QLineEdit* edMagEnterCol = nullptr;
    QLineEdit* edMagEnterAmount = nullptr;
    QPushButton* btnUnesiRobuSave = nullptr;
    QTableView* gridUnosUMagacin = nullptr;
    QDateEdit* calEnterFrom = nullptr;
    QDateEdit* calEnterTo = nullptr;
    QCheckBox* checkEnter = nullptr;
    QTableView* gridPregledUnosa = nullptr;
    QPushButton* btnDeletePregledMagacina = nullptr;
    QPushButton* btnExportUnosUMagacin = nullptr;
    QPushButton* btnExportpregledMagacina = nullptr;
    RecordSetModel* stock_ = nullptr;
    RecordSetModel* entries_ = nullptr;
};

}  // namespace corvena
