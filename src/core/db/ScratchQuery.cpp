#include "core/db/ScratchQuery.h"

#include <QSqlError>

#include "core/db/DatabaseError.h"
#include "core/db/Tbaze.h"

namespace corvena {

ScratchQuery::ScratchQuery(const Tbaze& baze, const QString& sql)
    : query_(baze.AcquireStatement(sql)) {}

ScratchQuery::ScratchQuery(const Tbaze& baze, const QString& sql, const SqlBinds& binds)
    : ScratchQuery(baze, sql) {
    Bind(binds);
}

ScratchQuery::~ScratchQuery() {
    query_->finish();
}

ScratchQuery& ScratchQuery::Bind(const QString& name, const QVariant& value) {
    // A text that was never set is an empty text, not a missing value; NULL is bound
    // only for an invalid QVariant or a typed null of another type.
    if (value.metaType().id() == QMetaType::QString && value.toString().isNull()) {
        query_->bindValue(name, QStringLiteral(""));
    } else {
        query_->bindValue(name, value);
    }
    return *this;
}

ScratchQuery& ScratchQuery::Bind(const SqlBinds& binds) {
    for (const auto& [name, value] : binds) {
        Bind(name, value);
    }
    return *this;
}

ScratchQuery& ScratchQuery::Exec() {
    if (!query_->exec()) {
        throw DatabaseError(query_->lastError());
    }
    return *this;
}

QVariant ScratchQuery::Scalar() {
    Exec();
    return Next() ? Value(0) : QVariant();
}

bool ScratchQuery::Any() {
    Exec();
    return Next();
}

}  // namespace corvena
