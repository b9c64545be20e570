#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace corvena {

class Tbaze;

// Multi-row INSERT statements of up to `rowsPerStatement` rows, prepared once and bound by
// position: far fewer round trips than one statement per row, on both engines.
class BulkInsert {
public:
    BulkInsert(const Tbaze& baze, const QString& table, const QStringList& columns,
               int rowsPerStatement = 200);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    void Add(const QVariantList& row);
    // Writes the rows still buffered.
    void Flush();
    qint64 Rows() const { return rows_; }

private:
    std::unique_ptr<QSqlQuery> Prepare(int rowCount) const;
    void Run(QSqlQuery& query, int rowCount);

    const Tbaze& baze_;
    QString table_;
    QStringList columns_;
    int rowsPerStatement_;
    std::unique_ptr<QSqlQuery> full_;
    QList<QVariantList> pending_;
    qint64 rows_ = 0;
};

}  // namespace corvena
