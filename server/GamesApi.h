#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/GameReplayer.h"
#include "server/GamesStore.h"
#include "server/Player.h"

namespace server {

// The games service's requests, apart from HTTP: each takes what the request brought and answers the
// JSON body to send, or throws ApiError saying why it is refused (docs/api.md).
class GamesApi {
public:
    // The coins every daily challenge starts with: a first run's.
    static constexpr int64_t DailyWallet = 500;
    // The most rows a board answers at once, and the rows shown on each side of the player's own.
    static constexpr int64_t MaxTop = 100;
    static constexpr int64_t DefaultTop = 10;
    static constexpr int64_t AroundEach = 3;

    // `clock` gives the time in Unix seconds.
    GamesApi(GamesStore& store, GameReplayer replay, std::function<int64_t()> clock)
        : store(store), replay(std::move(replay)), clock(std::move(clock))
    {
    }

    // The token of an "Authorization: Bearer TOKEN" header, if it has a token's form.
    static std::optional<std::string> BearerToken(std::string_view authorization);
    // The player a token signs in; throws ApiError 401 for a token the server did not give.
    Player Authenticate(const std::string& token);

    // POST /api/v1/players: a new anonymous player, {"id", "token", "name"}.
    nlohmann::json SignIn();
    // PUT /api/v1/players/me {"name"}: {"id", "name"}.
    nlohmann::json Rename(const Player& player, std::string_view body);
    // POST /api/v1/games {"mode", "board"}: a seed for one game, {"game", "seed", "wallet", ...}.
    nlohmann::json StartGame(const Player& player, std::string_view body);
    // POST /api/v1/games/GAME {"wallet", "intents"}: replays the game and ranks its score, {"score", "rank", ...}.
    nlohmann::json PostGame(const Player& player, std::string_view game, std::string_view body);
    // GET /api/v1/boards/MODE/BOARD?top=N&around=me: {"rows", "me", ...}; `player` when a token came with it.
    nlohmann::json Board(std::string_view mode, std::string_view board, const std::optional<std::string>& top,
                         const std::optional<std::string>& around, const std::optional<Player>& player);

private:
    IssuedGame OwnGame(const Player& player, std::string_view game);

    GamesStore& store;
    GameReplayer replay;
    std::function<int64_t()> clock;
};

} // namespace server
