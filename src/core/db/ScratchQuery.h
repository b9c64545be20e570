#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>

#include "core/db/SqlBinds.h"

namespace corvena {

class Tbaze;

// One statement run on the data module's connection; finished (and its locks let go)
// when the object goes out of scope, on every path. Errors raise DatabaseError.
class ScratchQuery {
public:
    ScratchQuery(const Tbaze& baze, const QString& sql);
    ScratchQuery(const Tbaze& baze, const QString& sql, const SqlBinds& binds);
    ~ScratchQuery();
    ScratchQuery(const ScratchQuery&) = delete;
    ScratchQuery& operator=(const ScratchQuery&) = delete;

    ScratchQuery& Bind(const QString& name, const QVariant& value);
    ScratchQuery& Bind(const SqlBinds& binds);
    // Executes with the bound values; raises DatabaseError on failure.
    ScratchQuery& Exec();

    bool Next() { return query_->next(); }
    QVariant Value(int column) const { return query_->value(column); }
    QVariant Value(const QString& column) const { return query_->value(column); }
    int RowsAffected() const { return query_->numRowsAffected(); }
    QSqlQuery& Query() { return *query_; }

    // Executes and returns the first column of the first row (an invalid value when none).
    QVariant Scalar();
    // Executes and tells whether a row came back.
    bool Any();

private:
    std::shared_ptr<QSqlQuery> query_;
};

}  // namespace corvena
