#pragma once

#include <QString>

namespace corvena {

struct ConnectionConfig;

// A PostgreSQL database moved whole through pg_dump (custom format, uncompressed: the
// archive deflates it) and pg_restore. The password goes to the tools through their
// environment, never on a command line. Errors are UserError.
namespace PostgresDump {

void Dump(const ConnectionConfig& config, const QString& target);
// Checks that `file` is a dump of this program's database, not newer than it; returns
// its schema version.
int Check(const QString& file);
// Replaces the database's contents with the dump's in one transaction: when any step
// fails (or a lock is not had within `lockTimeoutMs`), the database stays as it was.
void Restore(const ConnectionConfig& config, const QString& file, int lockTimeoutMs);

}  // namespace PostgresDump

}  // namespace corvena
