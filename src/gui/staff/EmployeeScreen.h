/*
 * Declares the employees screen: the form, filter and grid widgets that EmployeeScreen.cpp builds.
 * It also holds the context and host references that the screen's database, cache and title calls
 * go through, plus the editedId_ that decides whether Save adds or updates. SelectRow, Save and
 * Delete are public and are reached by grid and button clicks.
 */
#pragma once

#include "gui/shell/StationScreen.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace corvena {

class ColumnView;
class RecordSetModel;
class ScreenHost;
class StationContext;
struct EmployeeEntry;
enum class EmployeeField;

// The employees screen: the administrator keeps the staff, their logins and how they
// are paid.
class EmployeeScreen : public StationScreen {
    Q_OBJECT

public:
    EmployeeScreen(StationContext& context, ScreenHost& host, QWidget* parent);

    void ApplyCreationSettings(StationContext& context, const StartingDates& dates) override;
    void Opening() override;
    void Refresh() override;

    // Fills the edits from a row of the list (a click on the grid).
    void SelectRow(int row);
    void Save();
    void Delete();

    // NO_ID in new-employee mode; otherwise the pid of the row SelectRow last loaded.
    int EditedId() const { return editedId_; }
    RecordSetModel* List() const { return list_; }

private:
    QFrame* panEmployeeTop = nullptr;
    QFrame* panEmployeeMiddle = nullptr;
    QLineEdit* edEmployeeFirstName = nullptr;
    QLineEdit* edEmployeeLastName = nullptr;
    QLineEdit* edEmployeeAddress = nullptr;
    QLineEdit* edEmployeeCity = nullptr;
    QDateEdit* EmployeedateBirthDate = nullptr;
    QLineEdit* edEmployeePhone = nullptr;
    QLineEdit* edEmployeeMobPhone = nullptr;
    QLineEdit* edEmployeeFax = nullptr;
    QLineEdit* edEmployeeEmail = nullptr;
    QPlainTextEdit* memoEmployeeComment = nullptr;
    QLineEdit* edEmployeeUsername = nullptr;
    QLineEdit* edEmployeePassword = nullptr;
    QRadioButton* rbEmployeeFiks = nullptr;
    QRadioButton* rbEmployeeProcenat = nullptr;
    QLineEdit* edEmployeePlata = nullptr;
    QCheckBox* checkEmployeeActive = nullptr;
    QPushButton* btnEmployeeSave = nullptr;
    QPushButton* btnEmployeeDelete = nullptr;
    QPushButton* btnExportEmployee = nullptr;
    QLineEdit* edEmployeeFirstNameSort = nullptr;
    QComboBox* cbEmployeeSortBy = nullptr;
    QTableView* gridEmployeeList = nullptr;

    void BuildTop();
    void BuildMiddle();
    void StartNew();
    EmployeeEntry Entry() const;
    QWidget* FieldWidget(EmployeeField field) const;

    StationContext& context_;
    ScreenHost& host_;
    // list_ is created as the screen's Qt child and holds every column the store loads; view_
    // narrows it to the five columns the grid shows.
    RecordSetModel* list_ = nullptr;
    ColumnView* view_ = nullptr;
    int editedId_;
};

}  // namespace corvena
