#pragma once

#include <cstdint>
#include <string>

namespace bench {

// A board of many players: the top-100, a player's rank and the rows around it, asked through the
// server's HTTP API one request at a time, against the bare endpoint's round trip in the same run.
class BoardBench {
public:
    // `database`: a postgresql:// address, or "" for SQLite in `dataDir`. Prints the table's rows.
    static void Run(const std::string& database, const std::string& dataDir, int64_t players, int queries);
};

} // namespace bench
