/*
 * Keeps the games server's client state between runs as one JSON file: the player, the seeds, the
 * days per mode and the posts still waiting. Encode and Decode mirror each other, so a field added
 * to one has to be added to the other. Decode accepts a file whole or not at all. Load builds on
 * it and always returns a usable state, starting afresh for the given server when the stored one
 * can't be used, while Save writes the state back.
 */
#include "engine/services/GamesServerFile.h"

#include "engine/core/Debug.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Files.h"

namespace engine {

namespace {
Json Days(const std::map<std::string, std::string>& days)
{
    Json json = Json::Object();
    for (const auto& [mode, day] : days)
        json.Set(mode, day);
    return json;
}

// Entries are added as they are checked, so a failure can leave days partly filled; Decode then
// discards the whole file. A missing or null value is not an object and fails too.
bool ReadDays(const Json& json, std::map<std::string, std::string>& days)
{
    if (json.Kind() != Json::Type::Object)
        return false;
    for (const std::string& mode : json.Keys()) {
        const Json day = json[mode];
        if (!ServerJson::IsMode(mode) || day.Kind() != Json::Type::String || !ServerJson::IsDay(day.AsString()))
            return false;
        days[mode] = day.AsString();
    }
    return true;
}

// Lets Decode set the reason and return empty in a single statement.
std::optional<GamesServerFile> Damaged(std::string& why, std::string reason)
{
    why = std::move(reason);
    return std::nullopt;
}
} // namespace

std::string GamesServerFile::Encode() const
{
    Json json = Json::Object();
    json.Set("server", server);
    // A state without a player is written as an explicit null, which Decode reads back as no
    // player, not as damage.
    if (player) {
        Json entry = Json::Object();
        entry.Set("id", player->id).Set("token", player->token).Set("name", player->name);
        json.Set("player", std::move(entry));
    } else {
        json.Set("player", Json());
    }
    Json seedList = Json::Array();
    for (const GamesService::GameSeed& seed : seeds)
        seedList.Push(ServerJson::WriteSeed(seed));
    json.Set("seeds", std::move(seedList));
    json.Set("dailyTaken", Days(dailyTaken)).Set("dailyPlayed", Days(dailyPlayed));
    Json postList = Json::Array();
    for (const GamesService::GameLog& post : posts)
        postList.Push(ServerJson::WriteLog(post));
    json.Set("posts", std::move(postList));
    return json.Dump() + "\n";
}

// The reasons name what is wrong, never a value: the file holds the player's token.
std::optional<GamesServerFile> GamesServerFile::Decode(std::string_view text, std::string& why)
{
    const std::optional<Json> json = Json::Parse(text);
    if (!json || json->Kind() != Json::Type::Object)
        return Damaged(why, "it is not a JSON object");
    GamesServerFile file;
    if ((*json)["server"].Kind() != Json::Type::String)
        return Damaged(why, "it names no server");
    file.server = (*json)["server"].AsString();
    const Json player = (*json)["player"];
    if (!player.IsNull()) {
        file.player = ServerJson::ReadPlayer(player);
        if (!file.player)
            return Damaged(why, "its player has no id, token or name of the server's form");
    }
    const Json seeds = (*json)["seeds"];
    if (seeds.Kind() != Json::Type::Array)
        return Damaged(why, "its seeds are not a list");
    // One bad seed rejects the file; it is not skipped.
    for (size_t i = 0; i < seeds.Size(); ++i) {
        const Json seed = seeds[i];
        std::optional<GamesService::GameSeed> read = ServerJson::ReadSeed(seed, seed["mode"].AsString(), seed["board"].AsString());
        if (!read)
            return Damaged(why, "a seed is not one the server gives");
        file.seeds.push_back(std::move(*read));
    }
    if (!ReadDays((*json)["dailyTaken"], file.dailyTaken) || !ReadDays((*json)["dailyPlayed"], file.dailyPlayed))
        return Damaged(why, "its days are not modes and UTC days");
    const Json posts = (*json)["posts"];
    // The length is checked before any post is read. A list over MostPosts fails the whole file,
    // not just the surplus.
    if (posts.Kind() != Json::Type::Array || posts.Size() > MostPosts)
        return Damaged(why, "its posts are not a list of at most " + std::to_string(MostPosts) + " games");
    for (size_t i = 0; i < posts.Size(); ++i) {
        // A log may parse without a seed, but a waiting post must have one, hence the second test.
        std::optional<GamesService::GameLog> log = ServerJson::ReadLog(posts[i]);
        if (!log || !log->seed)
            return Damaged(why, "a waiting post is not a game's log with its seed");
        file.posts.push_back(std::move(*log));
    }
    return file;
}

GamesServerFile GamesServerFile::Load(const std::string& server)
{
    GamesServerFile fresh;
    fresh.server = server;
    // With no data directory there is nothing to read, and Save likewise writes nothing.
    if (DataDirectory::Get().empty())
        return fresh;
    const auto path = DataDirectory::File(FileName);
    if (!Files::Exists(path))
        return fresh;
    std::string why;
    std::optional<std::string> text = Files::ReadText(path, MaxBytes, why);
    // Reading and decoding report through the same why, so an unreadable file and a malformed one
    // are handled alike below.
    std::optional<GamesServerFile> file = text ? Decode(*text, why) : std::nullopt;
    if (!file) {
        // Moved out of the way so that the next Save does not write over the damaged file.
        const auto aside = Files::MoveAside(path);
        Debug::Log(std::string(FileName) + " is damaged (" + why + "); " +
                   (aside ? "moved aside to " + aside->filename().string() : std::string("left as it is")) +
                   ", signing in afresh");
        return fresh;
    }
    // The names are compared as exact strings, so another spelling of the same server counts as a
    // different one. A file that decoded implies that text is set, which makes *text valid here.
    if (file->server != server) {
        // Its player and posts belong to that server: kept aside, in case the player goes back to it.
        const auto aside = Files::CopyAside(path, *text);
        Debug::Log(std::string(FileName) + " belongs to another games server; " +
                   (aside ? "kept aside as " + aside->filename().string() : std::string("it could not be kept aside")) +
                   ", signing in afresh");
        return fresh;
    }
    return *file;
}

// Having no data directory counts as success, since nothing is meant to be kept then; false means
// that the write failed.
bool GamesServerFile::Save() const
{
    if (DataDirectory::Get().empty())
        return true;
    return Files::WriteAtomic(DataDirectory::File(FileName), Encode());
}

} // namespace engine
