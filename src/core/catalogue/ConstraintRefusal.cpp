/*
 * Sorts a DatabaseError from either engine into a unique refusal, a reference refusal or neither,
 * and in Run turns such a refusal, thrown by a write, into a UserError that carries the matching
 * language line. KindOf tries the engine's native code first and falls back on the message text,
 * which is what decides for SQLite's plain constraint code. Run rethrows any other error
 * unchanged.
 */
#include "core/catalogue/ConstraintRefusal.h"

#include "core/catalogue/CatalogueLines.h"
#include "core/common/UserError.h"
#include "core/db/DatabaseError.h"
#include "core/db/Tbaze.h"

namespace corvena {

namespace {

// SQLSTATE of PostgreSQL; SQLite's extended result codes (its plain 19 says only
// "constraint", so the message decides then).
const QString kPgUnique = QStringLiteral("23505");
const QString kPgReference = QStringLiteral("23503");
const QString kSqliteUnique = QStringLiteral("2067");
const QString kSqliteReference = QStringLiteral("787");

}  // namespace

ConstraintRefusal::Kind ConstraintRefusal::KindOf(const DatabaseError& error) {
    const QString& code = error.NativeCode();
    const QString& text = error.Text();
    // The unique test runs first, so an error that matches both tests counts as Unique.
    if (code == kPgUnique || code == kSqliteUnique ||
        text.contains(QStringLiteral("UNIQUE constraint failed"))) {
        return Kind::Unique;
    }
    if (code == kPgReference || code == kSqliteReference ||
        text.contains(QStringLiteral("FOREIGN KEY constraint failed"))) {
        return Kind::Reference;
    }
    return Kind::None;
}

bool ConstraintRefusal::IsBarCode(const DatabaseError& error) {
    // Index names (mag_barcode, ...) on PostgreSQL, column names (barkodemag, stobarkod,
    // barkod) on SQLite.
    const QString text = error.Text().toLower();
    return text.contains(QStringLiteral("barcode")) || text.contains(QStringLiteral("barkod"));
}

void ConstraintRefusal::Run(const Tbaze& baze, const std::function<void()>& write, int nameLine,
                            int referenceLine) {
    try {
        write();
    } catch (const DatabaseError& error) {
        int line = -1;
        switch (KindOf(error)) {
            case Kind::Unique:
                // Example: SQLite's text "UNIQUE constraint failed: menu.barkod" contains "barkod"
                // once lowered, so the bar-code line replaces nameLine.
                line = IsBarCode(error) ? CatalogueLines::kBarCodeTaken : nameLine;
                break;
            case Kind::Reference:
                line = referenceLine;
                break;
            case Kind::None:
                // A bare throw rethrows the caught DatabaseError itself, with its own type, to the
                // caller.
                throw;
        }
        throw UserError(baze.LineText(line), line);
    }
}

}  // namespace corvena
