/*
 * Turns parsed JSON from the games server, or from what the client stored, into plain structs, and
 * writes seeds and logs back out. The readers share two small checks, one for bounded strings and
 * one for whole numbers in a range, and give nothing as soon as one check fails, so a caller gets
 * a complete value or none. What WriteSeed and WriteLog produce is what ReadSeed and ReadLog
 * accept, so a change to a key or a range has to be made on both sides. The functions keep no
 * state between calls and can be called in any order.
 */
#include "engine/services/ServerJson.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
constexpr size_t MostRows = 100;
constexpr size_t MostAround = 7;
// The longest intent, "exchange 6 10 6 10", with room to spare.
constexpr size_t LongestIntent = 32;

// The length counts bytes, not characters, and an empty string passes. The type is tested first,
// so AsString is only asked of a string.
std::optional<std::string> Text(const Json& json, size_t longest)
{
    if (json.Kind() != Json::Type::String || json.AsString().size() > longest)
        return std::nullopt;
    return json.AsString();
}

std::optional<ServerJson::Row> ReadRow(const Json& json)
{
    if (json.Kind() != Json::Type::Object)
        return std::nullopt;
    const auto rank = ServerJson::Whole(json["rank"], 1, ServerJson::LargestId);
    const auto score = ServerJson::Whole(json["score"], 0, INT64_MAX);
    const auto player = ServerJson::Whole(json["player"], 0, ServerJson::LargestId);
    // The limit applies to the raw name, so a name of up to 256 bytes is accepted here and then
    // cut down by CleanName; a longer one makes the row unusable.
    const auto name = Text(json["name"], 256);
    if (!rank || !score || !player || !name)
        return std::nullopt;
    return ServerJson::Row{*rank, ServerJson::CleanName(*name), *score, *player};
}

std::optional<std::vector<ServerJson::Row>> ReadRows(const Json& json, size_t most)
{
    // The size is tested before a row is read, so an oversized array costs no parsing or memory
    // here.
    if (json.Kind() != Json::Type::Array || json.Size() > most)
        return std::nullopt;
    std::vector<ServerJson::Row> rows;
    for (size_t i = 0; i < json.Size(); ++i) {
        std::optional<ServerJson::Row> row = ReadRow(json[i]);
        // One bad row drops the whole list: skipping it would leave a gap in the ranks that nobody
        // could see.
        if (!row)
            return std::nullopt;
        rows.push_back(std::move(*row));
    }
    return rows;
}
} // namespace

bool ServerJson::IsToken(std::string_view text)
{
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Checks the form only: ten characters, dashes at positions 4 and 7, digits elsewhere. Months and
// days are not held to the calendar.
bool ServerJson::IsDay(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    // The cast matters: isdigit is undefined for a negative char, which a byte above 0x7F can be.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

bool ServerJson::IsMode(std::string_view mode) { return mode == "domino" || mode == "number"; }

bool ServerJson::IsBoard(std::string_view board) { return board == "all" || board == "daily"; }

std::string ServerJson::CleanName(std::string_view text)
{
    std::string name;
    // Spaces are taken only after a kept character that is not a space, so leading ones vanish and
    // runs shrink to one: "  Ann--  Lee! " becomes "Ann Lee". The test against 0x80 keeps out
    // bytes that a locale might count as letters, so no part of a UTF-8 sequence gets through.
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80 && name.size() < NameLength)
            name += c;
        else if (c == ' ' && !name.empty() && name.back() != ' ' && name.size() < NameLength)
            name += c;
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name.empty() ? "?" : name;
}

// Both ends of the range are included. A value of any other type, null among them, gives nothing,
// which is how the readers notice a missing number.
std::optional<int64_t> ServerJson::Whole(const Json& json, int64_t least, int64_t most)
{
    if (json.Kind() != Json::Type::Int)
        return std::nullopt;
    const int64_t value = json.AsInt();
    // A number past int64's top reads as negative: out of every range here.
    if (value < least || value > most)
        return std::nullopt;
    return value;
}

std::optional<ServerJson::Player> ServerJson::ReadPlayer(const Json& json)
{
    if (json.Kind() != Json::Type::Object)
        return std::nullopt;
    const auto id = Whole(json["id"], 1, LargestId);
    const auto token = Text(json["token"], 32);
    const auto name = Text(json["name"], 256);
    if (!id || !token || !IsToken(*token) || !name)
        return std::nullopt;
    return Player{*id, *token, CleanName(*name)};
}

std::optional<GamesService::GameSeed> ServerJson::ReadSeed(const Json& json, const std::string& mode, const std::string& board)
{
    if (json.Kind() != Json::Type::Object || !IsMode(mode) || !IsBoard(board))
        return std::nullopt;
    GamesService::GameSeed seed;
    seed.mode = mode;
    seed.board = board;
    const auto game = Whole(json["game"], 1, LargestId);
    const auto value = Whole(json["seed"], 0, LargestId);
    if (!game || !value)
        return std::nullopt;
    seed.game = *game;
    // Whole has already refused negative values, so the cast to unsigned keeps the number.
    seed.seed = static_cast<uint64_t>(*value);
    // An answer for another mode or board than asked is none.
    if ((json.Has("mode") && json["mode"].AsString() != mode) || (json.Has("board") && json["board"].AsString() != board))
        return std::nullopt;
    const Json wallet = json["wallet"];
    // Null leaves the wallet empty, which a game of the "all" board may have; a wallet that is
    // there but out of range refuses the seed.
    if (!wallet.IsNull()) {
        seed.wallet = Whole(wallet, 0, LargestWallet);
        if (!seed.wallet)
            return std::nullopt;
    }
    const Json day = json["day"];
    if (board == "daily") {
        // The day's game starts alike for everyone: with the server's coins, on its day.
        if (!seed.wallet || day.Kind() != Json::Type::String || !IsDay(day.AsString()))
            return std::nullopt;
        seed.day = day.AsString();
    } else if (!day.IsNull()) {
        return std::nullopt;
    }
    return seed;
}

std::optional<ServerJson::Posted> ServerJson::ReadPosted(const Json& json)
{
    if (json.Kind() != Json::Type::Object)
        return std::nullopt;
    const auto score = Whole(json["score"], 0, INT64_MAX);
    const auto rank = Whole(json["rank"], 1, LargestId);
    if (!score || !rank)
        return std::nullopt;
    return Posted{*score, *rank};
}

std::optional<ServerJson::Board> ServerJson::ReadBoard(const Json& json, const std::string& mode, const std::string& board)
{
    if (json.Kind() != Json::Type::Object)
        return std::nullopt;
    Board read;
    read.mode = mode;
    read.board = board;
    std::optional<std::vector<Row>> rows = ReadRows(json["rows"], MostRows);
    if (!rows)
        return std::nullopt;
    read.rows = std::move(*rows);
    const Json me = json["me"];
    if (!me.IsNull()) {
        if (me.Kind() != Json::Type::Object)
            return std::nullopt;
        const auto rank = Whole(me["rank"], 1, LargestId);
        const auto score = Whole(me["score"], 0, INT64_MAX);
        if (!rank || !score)
            return std::nullopt;
        // Only rank and score are read for the player's own place, so name stays empty and player
        // 0 in this row.
        read.me = Row{*rank, "", *score, 0};
    }
    // The key may be left out, giving no rows around, but once present it must hold an array of at
    // most MostAround rows: a null here refuses the board.
    if (json.Has("around")) {
        std::optional<std::vector<Row>> around = ReadRows(json["around"], MostAround);
        if (!around)
            return std::nullopt;
        read.around = std::move(*around);
    }
    const Json day = json["day"];
    // A missing or null day leaves the field empty, whichever board was asked for; any other value
    // that is not a day refuses the answer.
    if (day.Kind() == Json::Type::String && IsDay(day.AsString()))
        read.day = day.AsString();
    else if (!day.IsNull() && json.Has("day"))
        return std::nullopt;
    return read;
}

Json ServerJson::WriteSeed(const GamesService::GameSeed& seed)
{
    Json json = Json::Object();
    json.Set("mode", seed.mode).Set("board", seed.board).Set("game", seed.game).Set("seed", static_cast<int64_t>(seed.seed));
    json.Set("wallet", seed.wallet ? Json(*seed.wallet) : Json());
    json.Set("day", seed.day.empty() ? Json() : Json(seed.day));
    return json;
}

Json ServerJson::WriteLog(const GamesService::GameLog& log)
{
    Json json = Json::Object();
    json.Set("seed", log.seed ? WriteSeed(*log.seed) : Json());
    json.Set("wallet", log.wallet).Set("score", log.score);
    Json intents = Json::Array();
    for (const std::string& intent : log.intents)
        intents.Push(intent);
    json.Set("intents", std::move(intents));
    return json;
}

std::optional<GamesService::GameLog> ServerJson::ReadLog(const Json& json)
{
    if (json.Kind() != Json::Type::Object)
        return std::nullopt;
    GamesService::GameLog log;
    const Json seed = json["seed"];
    // A seed that is not an object, such as the null WriteLog writes, gives a log without one. An
    // object that ReadSeed refuses drops the whole log.
    if (seed.Kind() == Json::Type::Object) {
        // The stored mode and board serve as the ones asked for, so comparing them proves nothing
        // here; IsMode and IsBoard inside ReadSeed do the checking.
        log.seed = ReadSeed(seed, seed["mode"].AsString(), seed["board"].AsString());
        if (!log.seed)
            return std::nullopt;
    }
    const auto wallet = Whole(json["wallet"], 0, LargestWallet);
    const auto score = Whole(json["score"], 0, INT64_MAX);
    const Json intents = json["intents"];
    // Together with LongestIntent this bounds a log's intent text to 50,000 times 32 bytes, 1.6
    // million.
    if (!wallet || !score || intents.Kind() != Json::Type::Array || intents.Size() > MostIntents)
        return std::nullopt;
    log.wallet = *wallet;
    log.score = *score;
    for (size_t i = 0; i < intents.Size(); ++i) {
        std::optional<std::string> intent = Text(intents[i], LongestIntent);
        if (!intent)
            return std::nullopt;
        log.intents.push_back(std::move(*intent));
    }
    return log;
}

// Differs from WriteLog, which also keeps the seed and score for the client's own use.
std::string ServerJson::PostBody(const GamesService::GameLog& log)
{
    Json intents = Json::Array();
    for (const std::string& intent : log.intents)
        intents.Push(intent);
    Json body = Json::Object();
    body.Set("wallet", log.wallet).Set("intents", std::move(intents));
    return body.Dump();
}

} // namespace engine
