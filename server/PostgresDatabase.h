#pragma once

#include <memory>
#include <string>

#include "server/ConnectionPool.h"
#include "server/Database.h"

namespace server {

// The server's storage on a PostgreSQL server (libpqxx), for more than one server process: each
// transaction holds the rows it changes, so posts of one player are taken one after another.
class PostgresDatabase : public Database {
public:
    // Connects to the server at `address` ("postgresql://user@host:port/name", or any form libpq takes).
    explicit PostgresDatabase(const std::string& address);
    ~PostgresDatabase() override;

protected:
    void Run(bool writes, const std::function<void(Sql&)>& work) override;

private:
    class Connection;
    std::unique_ptr<ConnectionPool<Connection>> pool;
};

} // namespace server
