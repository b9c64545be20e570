#pragma once

#include <QDate>
#include <QString>

namespace corvena {

class Tbaze;
class RecordSetModel;
class ReportPeriod;

// The salary lists and the salary payments.
class SalaryStore {
public:
    explicit SalaryStore(const Tbaze& baze) : baze_(baze) {}

    // name, prodatoSuma: the fixed salaries (procenat 0), highest first.
    void LoadFixedSalaries(RecordSetModel& model) const;
    // name, prodatoSuma: the percentage of the bills of the period, for the employees
    // paid by percentage who have bills in it.
    void LoadPercentageSalaries(RecordSetModel& model, const ReportPeriod& period) const;
    // name, prodatoSuma: the sum of the bills of the period per employee.
    void LoadSales(RecordSetModel& model, const ReportPeriod& period) const;
    // imeRadnika, ammount, date_from, date_to (dates only): the payments whose whole
    // period lies in the given one, only the employee's when `employeeId` is not NO_ID.
    void LoadPayments(RecordSetModel& model, int employeeId, const ReportPeriod& period) const;

    // The amount typed for a payment; UserError (line 161) when it is not a finite
    // number greater than 0.
    double ParseAmount(const QString& text) const;
    // Records a payment; the period is stored at 09:00 of both dates. Returns the new id.
    int AddPayment(int employeeId, double amount, const QDate& dateTo, const QDate& dateFrom,
                   int creatorId) const;

    static constexpr int kAllEmployeesLine = 155;
    static constexpr int kBadAmountLine = 161;

private:
    const Tbaze& baze_;
};

}  // namespace corvena
