#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/Json.h"
#include "engine/services/GamesService.h"

namespace engine {

// The games server's JSON, read with its shape checked: a value of the wrong type, out of its range or missing
// makes the whole answer (or stored file) unusable rather than half read, since nothing from outside the game is
// trusted as it comes. Names are cleaned to the letters, digits and spaces a display name may hold.
class ServerJson {
public:
    // The largest id or seed the server gives: below 2^53, so that any JSON reader keeps it whole.
    static constexpr int64_t LargestId = (int64_t{1} << 53) - 1;
    // The most characters of a display name.
    static constexpr size_t NameLength = 16;
    // The most coins a game may start with, and the most intents a log may hold.
    static constexpr int64_t LargestWallet = 1'000'000'000;
    static constexpr size_t MostIntents = 50'000;

    // A player as the server signs one in.
    struct Player {
        int64_t id = 0;
        std::string token;
        std::string name;
    };
    // One row of a board.
    struct Row {
        int64_t rank = 0;
        std::string name;
        int64_t score = 0;
        int64_t player = 0;
    };
    // A board as the server answers it: its first rows, the player's rank and best, and the rows around them.
    struct Board {
        std::string mode;
        std::string board;
        std::string day;
        std::vector<Row> rows;
        std::optional<Row> me;
        std::vector<Row> around;
    };
    // What the server found when it replayed a posted game.
    struct Posted {
        int64_t score = 0;
        int64_t rank = 0;
    };

    // Whether TEXT is a token of the server's form: 32 lower-case hex digits.
    static bool IsToken(std::string_view text);
    // Whether TEXT is a UTC day, "2027-01-05".
    static bool IsDay(std::string_view text);
    // Whether MODE and BOARD name a board of the server.
    static bool IsMode(std::string_view mode);
    static bool IsBoard(std::string_view board);
    // TEXT with nothing but the letters, digits and spaces a display name holds, at most NameLength of them; "?"
    // when none is left.
    static std::string CleanName(std::string_view text);

    // The answer of a sign-in; nothing when it does not hold an id, a token and a name.
    static std::optional<Player> ReadPlayer(const Json& json);
    // The answer of a new game of MODE and BOARD; nothing when it is not one.
    static std::optional<GamesService::GameSeed> ReadSeed(const Json& json, const std::string& mode, const std::string& board);
    // The answer of a post; nothing when it is not one.
    static std::optional<Posted> ReadPosted(const Json& json);
    // The answer of a board of MODE and BOARD; nothing when it is not one.
    static std::optional<Board> ReadBoard(const Json& json, const std::string& mode, const std::string& board);

    // A seed and a log as the client keeps them, and back.
    static Json WriteSeed(const GamesService::GameSeed& seed);
    static Json WriteLog(const GamesService::GameLog& log);
    static std::optional<GamesService::GameLog> ReadLog(const Json& json);
    // The body that posts LOG: its starting coins and intents (the score it showed is not sent).
    static std::string PostBody(const GamesService::GameLog& log);

    // A whole number from LEAST to MOST, or nothing.
    static std::optional<int64_t> Whole(const Json& json, int64_t least, int64_t most);
};

} // namespace engine
