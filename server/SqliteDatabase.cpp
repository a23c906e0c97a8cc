/*
 * Runs units of work as transactions on pooled SQLite connections. The constructor makes the data
 * directory and the pool; Run then borrows a connection, begins, hands it to the caller's work as
 * an Sql, and commits, or rolls back and passes the exception on. Inside the work, Query finds or
 * compiles its statement, binds the values by name and copies every cell out, so the rows stay
 * valid when the statement is used again.
 */
#include "server/SqliteDatabase.h"

#include <sqlite3.h>

#include <map>
#include <string>

namespace server {

namespace {

// Connections a server keeps open: enough for its readers to go on while one writes.
constexpr size_t PoolSize = 8;
// How long a writer waits for the lock before the request fails.
constexpr int BusyMilliseconds = 10000;

} // namespace

// One open connection with its statements kept prepared, each under its own text.
class SqliteDatabase::Connection : public Sql {
public:
    explicit Connection(const std::filesystem::path& file)
    {
        // With NOMUTEX SQLite does not serialise calls on this handle, so one connection must not
        // be used by two threads at once.
        const int opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                           nullptr);
        if (opened != SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails, so it is closed here, after
            // its message has been copied.
            const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
            sqlite3_close(db);
            throw SqlError("cannot open " + file.string() + ": " + why);
        }
        sqlite3_busy_timeout(db, BusyMilliseconds);
        // The timeout is set first because switching to WAL may have to wait for a lock;
        // foreign_keys and synchronous hold per connection, so each one sets them.
        Script("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON;");
    }
    ~Connection() override
    {
        // Statements go before the connection: sqlite3_close refuses to close a handle that still
        // has unfinalized ones.
        for (auto& [text, statement] : prepared)
            sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    std::vector<SqlRow> Query(std::string_view text, const std::vector<SqlValue>& parameters) override
    {
        sqlite3_stmt* statement = Prepared(text);
        sqlite3_reset(statement);
        // A reset keeps the old bindings, so without this a parameter left out now would take the
        // value of an earlier call.
        sqlite3_clear_bindings(statement);
        for (size_t i = 0; i < parameters.size(); ++i)
            Bind(statement, i + 1, parameters[i]);
        std::vector<SqlRow> rows;
        for (;;) {
            const int stepped = sqlite3_step(statement);
            if (stepped == SQLITE_DONE)
                break;
            if (stepped != SQLITE_ROW)
                Fail(text);
            std::vector<std::optional<std::string>> cells;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* cell = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                // SQLite's text pointer lasts only until the next step, hence the copy; a null
                // pointer stands for NULL.
                cells.push_back(cell ? std::optional<std::string>(cell) : std::nullopt);
            }
            rows.emplace_back(std::move(cells));
        }
        sqlite3_reset(statement);
        return rows;
    }

    void Script(std::string_view statements) override
    {
        char* message = nullptr;
        if (sqlite3_exec(db, std::string(statements).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string why = message ? message : "unknown error";
            sqlite3_free(message);
            throw SqlError("sqlite: " + why);
        }
    }

    // Ends the transaction without its changes; one the database already ended needs nothing more.
    void Rollback() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }

private:
    sqlite3_stmt* Prepared(std::string_view text)
    {
        const std::string key(text);
        if (auto found = prepared.find(key); found != prepared.end())
            return found->second;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, key.c_str(), static_cast<int>(key.size()), &statement, nullptr) != SQLITE_OK)
            Fail(text);
        prepared.emplace(key, statement);
        return statement;
    }

    // Parameter N is the one the statement calls $N.
    void Bind(sqlite3_stmt* statement, size_t number, const SqlValue& value)
    {
        const std::string name = "$" + std::to_string(number);
        // SQLite numbers named parameters by first appearance: in a text that mentions $2 before
        // $1, $2 has index 1. Looking the name up keeps parameters[0] with $1 whatever the order;
        // index 0 means the statement does not use that name.
        const int index = sqlite3_bind_parameter_index(statement, name.c_str());
        if (index == 0)
            return;
        int bound = SQLITE_OK;
        if (const auto* integer = std::get_if<int64_t>(&value))
            bound = sqlite3_bind_int64(statement, index, *integer);
        else if (const auto* text = std::get_if<std::string>(&value))
            bound = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else
            bound = sqlite3_bind_null(statement, index);
        if (bound != SQLITE_OK)
            throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db));
    }

    [[noreturn]] void Fail(std::string_view text)
    {
        throw SqlError(std::string("sqlite: ") + sqlite3_errmsg(db) + " in: " + std::string(text));
    }

    sqlite3* db = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> prepared;
};

SqliteDatabase::SqliteDatabase(const std::filesystem::path& dataDir)
{
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error)
        throw SqlError("cannot make " + dataDir.string() + ": " + error.message());
    const std::filesystem::path file = dataDir / FileName;
    pool = std::make_unique<ConnectionPool<Connection>>(PoolSize, [&file] { return std::make_unique<Connection>(file); });
}

SqliteDatabase::~SqliteDatabase() = default;

void SqliteDatabase::Run(bool writes, const std::function<void(Sql&)>& work)
{
    pool->With([&](Connection& connection) {
        // A writer takes the write lock at once: taken later, a lock another writer holds could not
        // be waited for.
        connection.Script(writes ? "BEGIN IMMEDIATE" : "BEGIN");
        // BEGIN stays outside the try, since a failed one leaves nothing to roll back. A failed
        // COMMIT is inside, so the connection does not go back with its transaction open.
        try {
            work(connection);
            connection.Script("COMMIT");
        } catch (...) {
            connection.Rollback();
            throw;
        }
    });
}

} // namespace server
