#pragma once

namespace corvena {

enum class DatabaseEngine { Sqlite, Postgres };

}  // namespace corvena
