#pragma once

#include <QByteArray>
#include <QString>

namespace corvena {

// The shared secret of station and log server: the first line of a key file.
namespace SecretFile {
// Empty when the file does not exist (no secret). Raises UserError naming the file and
// `chmod 600` when group or others may read it: a secret anyone reads proves nothing.
QByteArray Read(const QString& path);
}  // namespace SecretFile

}  // namespace corvena
