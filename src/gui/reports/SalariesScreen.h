/*
 * Declares a station screen that holds two record-set models, salaries_ and payments_, and hands
 * them out through const accessors that return the stored pointers. The widgets fall into two
 * groups: one with three radio buttons, a date range, a grid and an export button, and one with an
 * employee combo, an amount edit, a second date range, a save button, a grid and an export button.
 * Each widget pointer and both models stay null until they are assigned.
 */
#pragma once

#include "gui/shell/StationScreen.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

namespace corvena {

class RecordSetModel;
class ScreenHost;
class StationContext;
class TFlabel;

// Salaries of a period (right) and the payments made (left).
class SalariesScreen : public StationScreen {
    Q_OBJECT

public:
    // The screen keeps references to context and host, so both must outlive it.
    SalariesScreen(StationContext& context, ScreenHost& host, QWidget* parent);

    void ApplyCreationSettings(StationContext& context, const StartingDates& dates) override;
    void Opening() override;
    void Refresh() override;
    // Records a payment of the chosen employee.
    void SavePayment();

    // Both accessors return null until salaries_ and payments_ are assigned.
    RecordSetModel* Salaries() const { return salaries_; }
    RecordSetModel* Payments() const { return payments_; }

private:
    StationContext& context_;
    ScreenHost& host_;
    QWidget* panPlataRightTop = nullptr;
    QWidget* panPlataLeftTop = nullptr;
    QRadioButton* rbPlataProcenatList = nullptr;
    QRadioButton* rbPlataList = nullptr;
    QRadioButton* rbPlataProdaja = nullptr;
    QDateEdit* datePlataOd = nullptr;
    QDateEdit* datePlataDo = nullptr;
    TFlabel* Label54 = nullptr;
    QTableView* gridPlataList = nullptr;
    QPushButton* btnExportPlataRight = nullptr;
    QComboBox* cbPlataRadnik = nullptr;
    QLineEdit* edPlataIznos = nullptr;
    QDateEdit* datePlataRadnikOd = nullptr;
    QDateEdit* datePlataRadnikDo = nullptr;
    QPushButton* btnPlataSave = nullptr;
    QTableView* gridZadnjaPlata = nullptr;
    QPushButton* btnExportPlataLeft = nullptr;
    RecordSetModel* salaries_ = nullptr;
    RecordSetModel* payments_ = nullptr;
};

}  // namespace corvena
