#include "server/PostgresDatabase.h"

#include <pqxx/pqxx>

#include <map>

namespace server {

namespace {

constexpr size_t PoolSize = 8;

} // namespace

// One connection with its statements prepared on the server under names of their own; a connection
// the server dropped is opened again for the next transaction.
class PostgresDatabase::Connection : public Sql {
public:
    explicit Connection(const std::string& address) : address(address) { Open(); }

    // Runs `work` in a transaction of its own.
    void Transact(bool writes, const std::function<void(Sql&)>& work)
    {
        try {
            if (!link || !link->is_open())
                Open();
            if (writes) {
                pqxx::work transaction(*link);
                current = &transaction;
                work(*this);
                current = nullptr;
                transaction.commit();
            } else {
                pqxx::read_transaction transaction(*link);
                current = &transaction;
                work(*this);
                current = nullptr;
                transaction.commit();
            }
        } catch (const pqxx::broken_connection& broken) {
            current = nullptr;
            link.reset();
            throw SqlError(std::string("postgresql: connection lost: ") + broken.what());
        } catch (const pqxx::failure& failure) {
            current = nullptr;
            throw SqlError(std::string("postgresql: ") + failure.what());
        } catch (...) {
            current = nullptr;
            throw;
        }
    }

    std::vector<SqlRow> Query(std::string_view text, const std::vector<SqlValue>& parameters) override
    {
        std::vector<std::string> texts;
        texts.reserve(parameters.size());
        std::vector<const char*> values;
        for (const SqlValue& parameter : parameters) {
            if (const auto* integer = std::get_if<int64_t>(&parameter))
                texts.push_back(std::to_string(*integer));
            else if (const auto* string = std::get_if<std::string>(&parameter))
                texts.push_back(*string);
            else
                texts.emplace_back();
        }
        for (size_t i = 0; i < parameters.size(); ++i)
            values.push_back(std::holds_alternative<std::nullptr_t>(parameters[i]) ? nullptr : texts[i].c_str());
        const pqxx::result result =
            current->exec_prepared(Prepared(text), pqxx::prepare::make_dynamic_params(values));
        std::vector<SqlRow> rows;
        rows.reserve(result.size());
        for (const pqxx::row& row : result) {
            std::vector<std::optional<std::string>> cells;
            for (const pqxx::field& field : row)
                cells.push_back(field.is_null() ? std::nullopt : std::optional<std::string>(field.c_str()));
            rows.emplace_back(std::move(cells));
        }
        return rows;
    }

    void Script(std::string_view statements) override { current->exec(std::string(statements)); }

private:
    void Open()
    {
        prepared.clear();
        link = std::make_unique<pqxx::connection>(address);
    }

    const std::string& Prepared(std::string_view text)
    {
        if (auto found = prepared.find(text); found != prepared.end())
            return found->second;
        const std::string name = "s" + std::to_string(prepared.size());
        link->prepare(name, std::string(text));
        return prepared.emplace(std::string(text), name).first->second;
    }

    std::string address;
    std::unique_ptr<pqxx::connection> link;
    pqxx::transaction_base* current = nullptr;
    std::map<std::string, std::string, std::less<>> prepared;
};

PostgresDatabase::PostgresDatabase(const std::string& address)
{
    try {
        pool = std::make_unique<ConnectionPool<Connection>>(PoolSize,
                                                            [&address] { return std::make_unique<Connection>(address); });
    } catch (const pqxx::failure& failure) {
        throw SqlError(std::string("cannot connect to PostgreSQL: ") + failure.what());
    }
}

PostgresDatabase::~PostgresDatabase() = default;

void PostgresDatabase::Run(bool writes, const std::function<void(Sql&)>& work)
{
    pool->With([&](Connection& connection) { connection.Transact(writes, work); });
}

} // namespace server
