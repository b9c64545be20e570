#pragma once

#include <QSqlError>

#include "core/common/UserError.h"

namespace corvena {

// A statement the database refused; the text is the engine's own message.
class DatabaseError : public UserError {
public:
    explicit DatabaseError(const QSqlError& error)
        : UserError(error.text().isEmpty() ? QStringLiteral("Database error") : error.text()),
          nativeCode_(error.nativeErrorCode()) {}
    explicit DatabaseError(const QString& text) : UserError(text) {}

    const QString& NativeCode() const { return nativeCode_; }

private:
    QString nativeCode_;
};

}  // namespace corvena
