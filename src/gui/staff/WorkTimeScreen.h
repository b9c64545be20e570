#pragma once

#include "gui/shell/StationScreen.h"

class QComboBox;
class QDateTime;
class QLocale;
class QDateTimeEdit;
class QPushButton;
class QTableView;

namespace corvena {

class RecordSetModel;
class ScreenHost;
class StationContext;

// The work-time report: logins and logouts in a period, and deleting old rows.
class WorkTimeScreen : public StationScreen {
    Q_OBJECT

public:
    WorkTimeScreen(StationContext& context, ScreenHost& host, QWidget* parent);

    void ApplyCreationSettings(StationContext& context, const StartingDates& dates) override;
    void Refresh() override;
    // Deletes the listed period's rows (after a confirmation), sparing this station's
    // open rows.
    void DeleteAll();

    RecordSetModel* List() const { return list_; }

    // The general date-and-time form of the list: the locale's date with a four-digit
    // year and its time with seconds; empty for no moment.
    static QString GeneralDateTime(const QDateTime& moment, const QLocale& locale);

private:
    QComboBox* cbEmployeeWorkTime = nullptr;
    QDateTimeEdit* calWorkTimeFrom = nullptr;
    QDateTimeEdit* calWorkTimeTo = nullptr;
    QTableView* gridWorkTime = nullptr;
    QPushButton* btnWorkTimeDeletAll = nullptr;
    QPushButton* btnExportWorkTime = nullptr;
    StationContext& context_;
    ScreenHost& host_;
    RecordSetModel* list_ = nullptr;
};

}  // namespace corvena
