#pragma once

#include <filesystem>
#include <memory>

#include "server/ConnectionPool.h"
#include "server/Database.h"

namespace server {

// The server's storage in one SQLite file, written ahead (WAL) so that readers never wait for a
// writer; writers take the file's write lock as their transaction begins, one at a time.
class SqliteDatabase : public Database {
public:
    // The file inside the server's data directory.
    static constexpr const char* FileName = "mergefall-server.sqlite";

    // Opens (or makes) the file FileName in `dataDir`, making the directory too.
    explicit SqliteDatabase(const std::filesystem::path& dataDir);
    ~SqliteDatabase() override;

protected:
    void Run(bool writes, const std::function<void(Sql&)>& work) override;

private:
    class Connection;
    std::unique_ptr<ConnectionPool<Connection>> pool;
};

} // namespace server
