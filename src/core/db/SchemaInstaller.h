#pragma once

namespace corvena {

class Tbaze;

// Creates the schema of a new (empty) database with its delivered contents, and brings
// an older database up to the current version, one step at a time, each in a transaction.
namespace SchemaInstaller {
int CurrentVersion();
void Prepare(const Tbaze& baze);
// The version a database reports, 0 when it holds no schema.
int StoredVersion(const Tbaze& baze);
}  // namespace SchemaInstaller

}  // namespace corvena
