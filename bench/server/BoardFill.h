#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/Database.h"

namespace bench {

// Fills a new database's all-time number board with `players` players, each with one posted game and so a
// best, scores spread as a product of two uniform draws (many low, few high, about 18,000 different
// scores), as the server's own statements leave them; then gives `sampled` players, spread over the ranks,
// tokens of their own. The rows are made inside the database (SQLite's recursive query, PostgreSQL's
// generate_series), in minutes rather than the hours a million posts would take.
class BoardFill {
public:
    // The tokens of the sampled players.
    static std::vector<std::string> Fill(server::Database& database, bool postgres, int64_t players, int sampled);
};

} // namespace bench
