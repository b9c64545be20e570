#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace corvena {

class Tbaze;

// What a change of the logged-in list reports: whether the list changed, and the text of
// a database error while a work-time row was opened or closed (the list changes all the
// same; the screen shows the text in a plain message dialog).
struct LoginListOutcome {
    bool changed = false;
    QString error;
};

// The employees logged in at this station, in login order, with their open work-time
// rows: the data behind the login grid. Model rows start at 0 with the first employee
// (the heading is the header, not a row); one row per employee, no empty row. Reading a
// row beyond the list gives NO_ID or empty text. Columns: 0 the employee id (shown with
// width 0), 1 the full name, 2 the login date, 3 the login time.
class EmployeeLoginList : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { IdColumn = 0, NameColumn = 1, DateColumn = 2, TimeColumn = 3, ColumnCount = 4 };
    static constexpr int kFailedWorkTimeId = -1;

    explicit EmployeeLoginList(const Tbaze* baze = nullptr, QObject* parent = nullptr);

    void SetDatabase(const Tbaze* baze) { baze_ = baze; }

    // Adds the employee and opens a work-time row at `now`, unless the employee is
    // already listed (no second row, no second work-time row). When the work-time row
    // cannot be opened, the row keeps work-time id -1 and the error comes back.
    LoginListOutcome AddLogin(int employeeId, const QString& fullName, const QDateTime& now,
                              const QString& userName);
    // Closes the row's work-time row (now) and removes the row; a database error comes
    // back and the row is removed all the same. Rows beyond the list change nothing.
    LoginListOutcome RemoveLogin(int row);
    // Closes the work-time rows of all listed employees, keeping the rows (the station
    // is closing). Returns the errors, one per row that failed.
    QStringList CloseAllWorkTime();

    // The row's values; NO_ID or empty text beyond the list.
    int EmployeeIdAt(int row) const;
    QString NameAt(int row) const;
    QString UserNameAt(int row) const;
    int WorkTimeIdAt(int row) const;
    QDateTime LoginAt(int row) const;
    bool IsLoggedIn(int employeeId) const;
    // Number of employees listed.
    int LoggedInCount() const { return static_cast<int>(rows_.size()); }
    // The work-time ids of all listed rows that hold one.
    QList<int> OpenWorkTimeIds() const;
    // The same ids joined with ",", empty when nobody is logged in.
    QString OpenWorkTimeIdText() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // The language puts the headings here as it does on every grid.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    struct LoginRow {
        int employeeId;
        QString name;
        QDateTime loginAt;
        QString userName;
        int workTimeId;
    };

    const LoginRow* RowAt(int row) const;

    const Tbaze* baze_;
    QVector<LoginRow> rows_;
    QStringList headings_;
};

}  // namespace corvena
