/*
 * Wraps libsodium for password storage. Protect hashes with Argon2id at the interactive limits,
 * Verify checks typed text against either a hash or an older clear-text value, and IsProtected
 * tells the two apart by the hash prefix. libsodium is started once, on first use.
 */
#include "core/staff/PasswordHash.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

#include "core/common/UserError.h"

namespace corvena {

namespace {

void EnsureSodium() {
    // The static runs sodium_init only once; if it failed, every later call throws again.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        throw UserError(QStringLiteral("The password library cannot start."));
    }
}

constexpr const char* kPrefix = "$argon2id$";

}  // namespace

QString PasswordHash::Protect(const QString& password) {
    EnsureSodium();
    QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc =
        crypto_pwhash_str(out, plain.constData(), static_cast<size_t>(plain.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // The UTF-8 copy of the password is wiped before the function returns or throws.
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    if (rc != 0) {
        throw UserError(QStringLiteral("Not enough memory to protect the password."));
    }
    return QString::fromLatin1(out);
}

bool PasswordHash::Verify(const QString& stored, const QString& typed) {
    if (!IsProtected(stored)) {
        // Constant-time comparison of an old clear-text value.
        const QByteArray a = stored.toUtf8();
        const QByteArray b = typed.toUtf8();
        // The length check comes first because sodium_memcmp compares a fixed count of bytes;
        // texts of unequal length return false without comparing.
        return a.size() == b.size() &&
               sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
    }
    EnsureSodium();
    const QByteArray hash = stored.toLatin1();
    QByteArray plain = typed.toUtf8();
    const bool ok = crypto_pwhash_str_verify(hash.constData(), plain.constData(),
                                             static_cast<size_t>(plain.size())) == 0;
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    return ok;
}

bool PasswordHash::IsProtected(const QString& stored) {
    return stored.startsWith(QLatin1String(kPrefix));
}

}  // namespace corvena
