#pragma once

#include <QString>

namespace corvena {

// Passwords are kept only as salted Argon2id hashes in libsodium's text form
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), which names its own parameters.
namespace PasswordHash {
QString Protect(const QString& password);
// True when `typed` matches `stored`; a stored text that is not a hash is compared as
// clear text (older data), and NeedsProtection() then says it must be replaced.
bool Verify(const QString& stored, const QString& typed);
bool IsProtected(const QString& stored);
inline bool NeedsProtection(const QString& stored) {
    return !IsProtected(stored);
}
}  // namespace PasswordHash

}  // namespace corvena
