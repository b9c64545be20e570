#pragma once

#include <QDateTime>
#include <QList>

namespace corvena {

class Tbaze;
class RecordSetModel;

// The rows of `work_time`: one per login of an employee at a station.
class WorkTimeStore {
public:
    explicit WorkTimeStore(const Tbaze& baze) : baze_(baze) {}

    // Opens a work-time row for the employee and returns the key this insert created.
    int OpenWorkTime(int employeeId, const QDateTime& enteredAt) const;
    // Writes the logout time of the row; returns how many rows were written (0 or 1).
    int CloseWorkTime(int workTimeId, const QDateTime& exitedAt) const;

    // Deletes the rows whose login time lies between `from` and `to` (both included),
    // only the employee's when `employeeId` is not NO_ID, sparing the rows whose ids are
    // in `sparedIds` (the open rows of this station's logged-in list). Returns how many.
    int DeleteWorkTime(int employeeId, const QDateTime& from, const QDateTime& to,
                       const QList<int>& sparedIds) const;

    // Loads the work-time report: pname (first and last name), wdateenter, wdateexit,
    // newest first, login time between `from` and `to` (both included), only the
    // employee's rows when `employeeId` is not NO_ID.
    void LoadWorkTimeList(RecordSetModel& model, int employeeId, const QDateTime& from,
                          const QDateTime& to) const;

private:
    const Tbaze& baze_;
};

}  // namespace corvena
