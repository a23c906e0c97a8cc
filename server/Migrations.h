#pragma once

#include "server/Database.h"

namespace server {

// The schema, as numbered steps that SQLite and PostgreSQL both run as written. A database records the
// steps it has taken and takes only the newer ones, each in a transaction of its own.
class Migrations {
public:
    // Brings `database` up to the newest step; throws SqlError when a step fails (it is not recorded).
    static void Apply(Database& database);
    // The newest step's number.
    static int Latest();
};

} // namespace server
