#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

// A value bound to a query's parameter: NULL, an integer or a text.
using SqlValue = std::variant<std::nullptr_t, int64_t, std::string>;

// A storage failure: the database refused a statement or could not be reached.
class SqlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One row of a query's answer, each cell as its text (NULL as none).
class SqlRow {
public:
    explicit SqlRow(std::vector<std::optional<std::string>> cells) : cells(std::move(cells)) {}

    // True when the cell is NULL.
    bool Null(size_t column) const { return !cells.at(column); }
    // The cell as text ("" for NULL).
    const std::string& Text(size_t column) const;
    // The cell as an integer (0 for NULL); throws SqlError when it holds anything else.
    int64_t Int(size_t column) const;

private:
    std::vector<std::optional<std::string>> cells;
};

// One connection inside a transaction. Statements name their parameters $1, $2, ... in the same text
// for every database, and every value reaches the database bound, never spliced into the text.
class Sql {
public:
    virtual ~Sql() = default;
    // Runs one statement with its parameters; the rows it answers (RETURNING included).
    virtual std::vector<SqlRow> Query(std::string_view statement, const std::vector<SqlValue>& parameters = {}) = 0;
    // Runs statements without parameters, one after another (the migrations).
    virtual void Script(std::string_view statements) = 0;
};

} // namespace server
