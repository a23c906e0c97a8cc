/*
 * Picks the database behind the Database interface from the form of the address, with SQLite for
 * an empty one.
 */
#include "server/Database.h"

#include "server/PostgresDatabase.h"
#include "server/SqliteDatabase.h"

namespace server {

std::unique_ptr<Database> Database::Open(const std::string& address, const std::string& dataDir)
{
    if (address.starts_with("postgresql://") || address.starts_with("postgres://"))
        return std::make_unique<PostgresDatabase>(address);
    // Text in another form throws rather than quietly opening SQLite.
    if (!address.empty())
        throw SqlError("--database takes a postgresql:// address, not " + address);
    return std::make_unique<SqliteDatabase>(dataDir);
}

} // namespace server
