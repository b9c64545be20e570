/*
 * A table model of the employees logged in at this station, where each row keeps the work-time
 * record opened at login. AddLogin opens a record and appends a row, and RemoveLogin closes the
 * record and drops the row. CloseAllWorkTime closes every open record but keeps the rows. TryWrite
 * turns UserError and std::exception failures into text carried by the outcome or the returned
 * list, and the rows change even when the write failed.
 */
#include "core/staff/EmployeeLoginList.h"

#include <QLocale>

#include "core/common/Clock.h"
#include "core/common/NoId.h"
#include "core/common/UserError.h"
#include "core/staff/WorkTimeStore.h"

namespace corvena {

namespace {

// The locale's long time format without the time zone, as the login time is shown.
QString TimeText(const QTime& time) {
    // Every 't' (the time zone) is dropped and the leftover blanks are trimmed, so "HH:mm:ss t"
    // gives "HH:mm:ss".
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return time.toString(format.trimmed());
}

// Runs one work-time write; its error text, or empty text when it succeeded.
template <typename Write>
QString TryWrite(const Tbaze* baze, Write write) {
    // A null database returns fixed text and makes no write. Any exception that is neither
    // UserError nor std::exception propagates.
    if (baze == nullptr) {
        return QStringLiteral("There is no database connection.");
    }
    try {
        write(WorkTimeStore(*baze));
    } catch (const UserError& error) {
        return error.Text();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return {};
}

}  // namespace

EmployeeLoginList::EmployeeLoginList(const Tbaze* baze, QObject* parent)
    : QAbstractTableModel(parent), baze_(baze) {}

LoginListOutcome EmployeeLoginList::AddLogin(int employeeId, const QString& fullName,
                                             const QDateTime& now, const QString& userName) {
    // A second login of the same employee changes nothing and returns a default outcome.
    if (IsLoggedIn(employeeId)) {
        return {};
    }
    int workTimeId = kFailedWorkTimeId;
    LoginListOutcome outcome;
    outcome.changed = true;
    outcome.error = TryWrite(baze_, [&](const WorkTimeStore& store) {
        workTimeId = store.OpenWorkTime(employeeId, now);
    });
    // A failed open still appends the row, with kFailedWorkTimeId as its id, and the error goes
    // back in the outcome.
    if (!outcome.error.isEmpty()) {
        workTimeId = kFailedWorkTimeId;
    }
    const int row = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), row, row);
    rows_.append(LoginRow{employeeId, fullName, now, userName, workTimeId});
    endInsertRows();
    return outcome;
}

LoginListOutcome EmployeeLoginList::RemoveLogin(int row) {
    // An out-of-range row gives NO_ID, so nothing is closed or removed. Otherwise the row goes
    // even when closing its record failed.
    const int workTimeId = WorkTimeIdAt(row);
    if (workTimeId == NO_ID) {
        return {};
    }
    LoginListOutcome outcome;
    outcome.changed = true;
    const QDateTime now = Clock::Now();
    outcome.error =
        TryWrite(baze_, [&](const WorkTimeStore& store) { store.CloseWorkTime(workTimeId, now); });
    beginRemoveRows(QModelIndex(), row, row);
    rows_.remove(row);
    endRemoveRows();
    return outcome;
}

QStringList EmployeeLoginList::CloseAllWorkTime() {
    QStringList errors;
    // One timestamp closes every record. Rows with NO_ID are skipped, and no row is removed.
    const QDateTime now = Clock::Now();
    for (const LoginRow& row : std::as_const(rows_)) {
        if (row.workTimeId == NO_ID) {
            continue;
        }
        const QString error = TryWrite(
            baze_, [&](const WorkTimeStore& store) { store.CloseWorkTime(row.workTimeId, now); });
        if (!error.isEmpty()) {
            errors << error;
        }
    }
    return errors;
}

// The single bounds check behind every ...At accessor; out of range gives null, and the accessors
// then return NO_ID or empty values.
const EmployeeLoginList::LoginRow* EmployeeLoginList::RowAt(int row) const {
    return row >= 0 && row < rows_.size() ? &rows_.at(row) : nullptr;
}

int EmployeeLoginList::EmployeeIdAt(int row) const {
    const LoginRow* r = RowAt(row);
    return r != nullptr ? r->employeeId : NO_ID;
}

QString EmployeeLoginList::NameAt(int row) const {
    const LoginRow* r = RowAt(row);
    return r != nullptr ? r->name : QString();
}

QString EmployeeLoginList::UserNameAt(int row) const {
    const LoginRow* r = RowAt(row);
    return r != nullptr ? r->userName : QString();
}

int EmployeeLoginList::WorkTimeIdAt(int row) const {
    const LoginRow* r = RowAt(row);
    return r != nullptr ? r->workTimeId : NO_ID;
}

QDateTime EmployeeLoginList::LoginAt(int row) const {
    const LoginRow* r = RowAt(row);
    return r != nullptr ? r->loginAt : QDateTime();
}

bool EmployeeLoginList::IsLoggedIn(int employeeId) const {
    return std::any_of(rows_.cbegin(), rows_.cend(),
                       [employeeId](const LoginRow& r) { return r.employeeId == employeeId; });
}

QList<int> EmployeeLoginList::OpenWorkTimeIds() const {
    QList<int> ids;
    for (const LoginRow& row : rows_) {
        // -1 (a failed insert) names no row.
        if (row.workTimeId > 0) {
            ids.append(row.workTimeId);
        }
    }
    return ids;
}

// Only positive ids are taken, so 12 and 40 give "12,40", and no open records give empty text.
QString EmployeeLoginList::OpenWorkTimeIdText() const {
    QStringList parts;
    for (const int id : OpenWorkTimeIds()) {
        parts << QString::number(id);
    }
    return parts.join(QLatin1Char(','));
}

// A flat table: a valid parent has no rows or columns.
int EmployeeLoginList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int EmployeeLoginList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EmployeeLoginList::data(const QModelIndex& index, int role) const {
    // Only display text is served; a valid index past the rows yields an empty string.
    if (role != Qt::DisplayRole || !index.isValid()) {
        return {};
    }
    const LoginRow* r = RowAt(index.row());
    if (r == nullptr) {
        return QString();
    }
    switch (index.column()) {
        case IdColumn:
            return QString::number(r->employeeId);
        case NameColumn:
            return r->name;
        case DateColumn:
            return QLocale::system().toString(r->loginAt.date(), QLocale::ShortFormat);
        case TimeColumn:
            return TimeText(r->loginAt.time());
        default:
            return {};
    }
}

// Accepts horizontal display or edit headings for existing columns. headings_ is padded to
// ColumnCount, so any section can be set first.
bool EmployeeLoginList::setHeaderData(int section, Qt::Orientation orientation,
                                      const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) ||
        section < 0 || section >= ColumnCount) {
        return false;
    }
    while (headings_.size() < ColumnCount) {
        headings_.append(QString());
    }
    headings_[section] = value.toString();
    Q_EMIT headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

// A section without a set heading shows empty text; vertical headers and other roles go to the
// base class.
QVariant EmployeeLoginList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < ColumnCount) {
        return section < headings_.size() ? headings_.at(section) : QString();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace corvena
