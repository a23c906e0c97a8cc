#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/Sql.h"

namespace server {

// Where the server keeps its players, games and boards: SQLite in a file or a PostgreSQL server.
// Work runs in transactions on connections of a pool, so any number of threads may call at once.
class Database {
public:
    virtual ~Database() = default;

    // Opens the database the server was told of: a "postgresql://" address, else SQLite in
    // `dataDir`. Throws SqlError when it cannot be opened.
    static std::unique_ptr<Database> Open(const std::string& address, const std::string& dataDir);

    // Runs `work` in a transaction that only reads.
    void Read(const std::function<void(Sql&)>& work) { Run(false, work); }
    // Runs `work` in a transaction that writes: committed when it returns, rolled back when it throws.
    void Write(const std::function<void(Sql&)>& work) { Run(true, work); }

protected:
    virtual void Run(bool writes, const std::function<void(Sql&)>& work) = 0;
};

} // namespace server
