#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pqxx/pqxx>
#include <string>
#include <unistd.h>

#include "server/Database.h"
#include "server/Migrations.h"
#include "server/PostgresDatabase.h"
#include "server/SqliteDatabase.h"

namespace server::tests {

// The two databases the server runs on; tests that store anything run on both.
enum class Backend { sqlite, postgres };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::sqlite ? "Sqlite" : "Postgres";
}

// An empty, migrated database of one kind for one test: SQLite in a fresh folder, or a database of its own
// on the tests' PostgreSQL (tests/server/postgres.sh, started by ctest), dropped afterwards.
class TestDatabase {
public:
    explicit TestDatabase(Backend backend)
    {
        static int made = 0;
        name = "mergefall_" + std::to_string(::getpid()) + "_" + std::to_string(++made);
        if (backend == Backend::sqlite) {
            folder = std::filesystem::temp_directory_path() / name;
            std::filesystem::remove_all(folder);
            database = std::make_unique<SqliteDatabase>(folder);
        } else {
            server = ServerAddress();
            pqxx::connection admin(server);
            pqxx::nontransaction(admin).exec("CREATE DATABASE " + name);
            address = server;
            address.replace(address.find("/postgres?"), 10, "/" + name + "?");
            database = std::make_unique<PostgresDatabase>(address);
        }
        Migrations::Apply(*database);
    }
    ~TestDatabase()
    {
        database.reset();
        if (!server.empty()) {
            pqxx::connection admin(server);
            pqxx::nontransaction(admin).exec("DROP DATABASE IF EXISTS " + name);
        }
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    Database& operator*() { return *database; }
    // The --database address (PostgreSQL), or "" (SQLite, in DataDir()).
    const std::string& Address() const { return address; }
    const std::filesystem::path& DataDir() const { return folder; }
    // PostgreSQL only: ends every connection to this test's database, as a restart of the server would.
    void DropConnections()
    {
        pqxx::connection admin(server);
        pqxx::nontransaction(admin).exec_params(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = $1 AND pid <> pg_backend_pid()", name);
    }

    // The tests' PostgreSQL, as tests/server/postgres.sh wrote it down.
    static std::string ServerAddress()
    {
        const char* dir = std::getenv("MERGEFALL_TEST_POSTGRES");
        if (!dir)
            throw std::runtime_error("MERGEFALL_TEST_POSTGRES is not set: run the server tests through ctest");
        std::ifstream file(std::filesystem::path(dir) / "address");
        std::string line;
        std::getline(file, line);
        if (line.empty())
            throw std::runtime_error(std::string("no PostgreSQL address in ") + dir + "/address");
        return line;
    }

private:
    std::string name;
    std::string server;
    std::string address;
    std::filesystem::path folder;
    std::unique_ptr<Database> database;
};

} // namespace server::tests
