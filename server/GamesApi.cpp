/*
 * Answers the game server's requests as JSON: sign-in, renaming, starting and posting games, and
 * reading boards; refusals leave as ApiError. BearerToken extracts a token and Authenticate
 * exchanges it for the Player that the other calls take. StartGame has the store issue a seed, and
 * PostGame replays the posted log from that seed, so the recorded score comes from the replay, not
 * from the client.
 */
#include "server/GamesApi.h"

#include <charconv>

#include "server/ApiError.h"
#include "server/GameLog.h"
#include "server/ModeName.h"
#include "server/PlayerName.h"
#include "server/Token.h"
#include "server/UtcDay.h"

namespace server {

namespace {

// Parses without exceptions: malformed text gives a discarded value, so one test refuses both
// broken JSON and JSON of another type. Callers can then look fields up by name.
nlohmann::json ParseObject(std::string_view body)
{
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object())
        throw ApiError(400, "bad_json", "the body is not a JSON object");
    return json;
}

// The text field `name` of a request's body, or ApiError `code`.
std::string TextField(const nlohmann::json& json, const char* name, const char* code, const std::string& why)
{
    const auto field = json.find(name);
    if (field == json.end() || !field->is_string())
        throw ApiError(400, code, why);
    return field->get<std::string>();
}

// The whole text must be the number: "12" gives 12, but "12x" stops early at the x and gives
// nothing, as do empty text, a leading "+" and values beyond 64 bits. Negative numbers pass, so
// callers check the range themselves.
std::optional<int64_t> WholeNumber(std::string_view text)
{
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

nlohmann::json RowJson(const BoardRow& row)
{
    return {{"rank", row.rank},
            {"name", row.name},
            {"score", row.score},
            {"player", row.player},
            {"tools", {{"destroy", row.destroys}, {"exchange", row.exchanges}}}};
}

nlohmann::json RowsJson(const std::vector<BoardRow>& rows)
{
    nlohmann::json list = nlohmann::json::array();
    for (const BoardRow& row : rows)
        list.push_back(RowJson(row));
    return list;
}

// The issued game's board field holds either "all" or a UTC day. A day is reported as board
// "daily" with the day beside it. A null wallet means the server fixed no starting coins.
nlohmann::json GameJson(const IssuedGame& game)
{
    return {{"game", game.id},
            {"seed", game.seed},
            {"wallet", game.wallet ? nlohmann::json(*game.wallet) : nlohmann::json(nullptr)},
            {"mode", ModeName(game.mode)},
            {"board", game.board == "all" ? "all" : "daily"},
            {"day", game.board == "all" ? nlohmann::json(nullptr) : nlohmann::json(game.board)}};
}

} // namespace

std::optional<std::string> GamesApi::BearerToken(std::string_view authorization)
{
    constexpr std::string_view scheme = "bearer ";
    // This length test keeps the loop below within the header's text.
    if (authorization.size() < scheme.size())
        return std::nullopt;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(authorization[i])) != scheme[i])
            return std::nullopt;
    const std::string_view token = authorization.substr(scheme.size());
    if (!Token::WellFormed(token))
        return std::nullopt;
    return std::string(token);
}

Player GamesApi::Authenticate(const std::string& token)
{
    // Players are looked up by the token's hash, the same form SignIn stores.
    std::optional<Player> player = store.FindPlayer(Token::Hash(token));
    if (!player)
        throw ApiError(401, "bad_token", "this token signs no player in");
    return *player;
}

nlohmann::json GamesApi::SignIn()
{
    // The store receives just the hash, so the plain token has to reach the player in this answer.
    const std::string token = Token::New();
    const Player player = store.AddPlayer(Token::Hash(token), clock());
    return {{"id", player.id}, {"token", token}, {"name", player.name}};
}

nlohmann::json GamesApi::Rename(const Player& player, std::string_view body)
{
    const std::string name = TextField(ParseObject(body), "name", "bad_name", "\"name\" must be the new name, a text");
    if (std::optional<std::string> problem = PlayerName::Problem(name))
        throw ApiError(400, "bad_name", *problem);
    store.Rename(player.id, name);
    return {{"id", player.id}, {"name", name}};
}

nlohmann::json GamesApi::StartGame(const Player& player, std::string_view body)
{
    const nlohmann::json json = ParseObject(body);
    const std::optional<game::GameMode> mode =
        ModeNamed(TextField(json, "mode", "bad_mode", "\"mode\" must be \"domino\" or \"number\""));
    if (!mode)
        throw ApiError(400, "bad_mode", "\"mode\" must be \"domino\" or \"number\"");
    const std::string board = TextField(json, "board", "bad_board", "\"board\" must be \"all\" or \"daily\"");
    // A game for the "all" board is issued without a wallet argument, unlike the daily one, which
    // gets DailyWallet.
    if (board == "all")
        return GameJson(store.IssueGame(player.id, *mode, clock()));
    if (board != "daily")
        throw ApiError(400, "bad_board", "\"board\" must be \"all\" or \"daily\"");
    // One clock reading gives both the day and the issue time, so a request around midnight cannot
    // mix two days.
    const int64_t now = clock();
    const IssuedGame daily = store.IssueDaily(player.id, *mode, UtcDay(now), DailyWallet, now);
    // The store can hand back a daily game this player has already posted; it is refused here
    // instead of being offered again.
    if (daily.posted)
        throw ApiError(409, "daily_played", "today's daily challenge of this mode was played already; a new one starts at midnight UTC");
    return GameJson(daily);
}

IssuedGame GamesApi::OwnGame(const Player& player, std::string_view id)
{
    const std::optional<int64_t> number = WholeNumber(id);
    // An id that is not a number is treated like an unknown one: both end in 404.
    std::optional<IssuedGame> game = number ? store.FindGame(*number) : std::nullopt;
    if (!game)
        throw ApiError(404, "unknown_game", "the server issued no game with this id");
    // Ownership is tested before the posted state, so another player's game gives 403 whether or
    // not it was posted.
    if (game->player != player.id)
        throw ApiError(403, "not_your_game", "this game's seed was issued to another player");
    if (game->posted)
        throw ApiError(409, "already_posted", "this game was posted already: each seed plays once");
    return *game;
}

nlohmann::json GamesApi::PostGame(const Player& player, std::string_view id, std::string_view body)
{
    // Runs first, so a game that is unknown, foreign or already posted is refused before its log
    // is decoded and replayed.
    const IssuedGame game = OwnGame(player, id);
    const GameLog log = GameLog::Decode(body);
    // Without a fixed wallet, the log's own figure is used, already held to 0 through MaxWallet by
    // GameLog::Decode.
    if (game.wallet && log.wallet != *game.wallet)
        throw ApiError(422, "wrong_wallet",
                       "a daily game starts with the " + std::to_string(*game.wallet) + " coins the server gave it");
    const ReplayedGame replayed = replay({static_cast<uint64_t>(game.seed), game.mode, log.wallet}, log.intents);
    if (!replayed.over)
        throw ApiError(422, "not_over", "the log ends before its game is over");
    const std::optional<GamesStore::Recorded> recorded =
        store.Record(game, replayed, log.wallet, static_cast<int64_t>(log.intents.size()), clock());
    // OwnGame's check may be out of date by now: two posts of one game can both pass it, and the
    // one for which Record returns nothing is refused here.
    if (!recorded)
        throw ApiError(409, "already_posted", "this game was posted already: each seed plays once");
    return {{"score", replayed.score},
            {"rank", recorded->rank},
            {"best", recorded->best},
            {"turns", replayed.turns},
            {"tools", {{"destroy", replayed.destroys}, {"exchange", replayed.exchanges}}}};
}

nlohmann::json GamesApi::Board(std::string_view modeName, std::string_view boardName, const std::optional<std::string>& top,
                               const std::optional<std::string>& around, const std::optional<Player>& player)
{
    const std::optional<game::GameMode> mode = ModeNamed(modeName);
    if (!mode || (boardName != "all" && boardName != "daily"))
        throw ApiError(404, "unknown_board", "boards are /boards/domino or /boards/number, then /all or /daily");
    // A missing top takes DefaultTop, but a malformed one such as "ten" becomes empty and is
    // refused below, not replaced by the default.
    const std::optional<int64_t> count = top ? WholeNumber(*top) : DefaultTop;
    if (!count || *count < 1 || *count > MaxTop)
        throw ApiError(400, "bad_top", "top must be a number from 1 to " + std::to_string(MaxTop));
    if (around && *around != "me")
        throw ApiError(400, "bad_around", "around takes only \"me\"");
    if (around && !player)
        throw ApiError(401, "no_token", "around=me needs the player's token");
    // The daily board is looked up under the current UTC day, the form StartGame passes to
    // IssueDaily.
    const std::string board = boardName == "all" ? "all" : UtcDay(clock());
    nlohmann::json answer = {{"mode", ModeName(*mode)},
                             {"board", boardName},
                             {"day", boardName == "all" ? nlohmann::json(nullptr) : nlohmann::json(board)},
                             {"rows", RowsJson(store.Top(*mode, board, *count))},
                             {"me", nullptr}};
    // A signed-in player gets "me" even without around=me; it stays null for an anonymous request
    // or a player with no row on this board.
    const std::optional<BoardRow> mine = player ? store.RowOf(*mode, board, player->id) : std::nullopt;
    if (mine)
        answer["me"] = {{"rank", mine->rank}, {"score", mine->score}};
    // The key is present only when asked for; a player without a row gets an empty list, not an
    // error.
    if (around)
        answer["around"] = mine ? RowsJson(store.Around(*mode, board, *mine, AroundEach)) : nlohmann::json::array();
    return answer;
}

} // namespace server
