#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/GamesService.h"
#include "engine/services/ServerJson.h"

namespace engine {

// What the games server's client keeps in the data directory ("games_server.json"), so that nothing waits for
// the network at the next start and nothing is lost without it: the player the server signed in (with the token
// that signs them in, which is never written anywhere else), the seeds in hand, the day's games already taken or
// played, and the finished games still to be posted. Written whole through a temporary file, as saves are.
struct GamesServerFile {
    static constexpr const char* FileName = "games_server.json";
    // Far more than the file ever holds: a few seeds and at most MostPosts logs.
    static constexpr size_t MaxBytes = 32 * 1024 * 1024;
    // The most finished games kept for posting; past it the oldest goes, with a log line.
    static constexpr size_t MostPosts = 20;

    // The address of the server all this belongs to.
    std::string server;
    std::optional<ServerJson::Player> player;
    std::vector<GamesService::GameSeed> seeds;
    // Mode -> the UTC day whose game was taken (begun), and whose game the server says was posted.
    std::map<std::string, std::string> dailyTaken;
    std::map<std::string, std::string> dailyPlayed;
    std::vector<GamesService::GameLog> posts;

    // The file of the data directory for SERVER. A damaged file is moved aside, and one kept for another server
    // copied aside, each with one log line, and the client starts afresh.
    static GamesServerFile Load(const std::string& server);
    // Writes the file; false when it cannot be written.
    bool Save() const;

    // The file's text, and back; nothing, with the reason in WHY, for a text that is not one.
    std::string Encode() const;
    static std::optional<GamesServerFile> Decode(std::string_view text, std::string& why);
};

} // namespace engine
