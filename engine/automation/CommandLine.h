#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The app's command line, as the automation contract gives it.
class CommandLine {
public:
    std::optional<std::filesystem::path> dataDir;
    int scene = 0;
    std::optional<uint64_t> seed;
    std::vector<std::pair<std::string, int32_t>> settings;
    bool headless = false;
    std::optional<std::filesystem::path> script;
    // A built-in player plays the game scenes; with games, the app quits after that many games.
    bool autoplay = false;
    std::optional<int> games;
    // The games server the games service talks to, instead of the app setting "gamesServer".
    std::optional<std::string> gamesServer;
    bool help = false;
    bool version = false;
    // The debug log's lines are echoed to stderr too (they always reach the log and the dump).
    bool log = false;

    // Reads the arguments after the program name; "" when they are good, else a one-line error.
    std::string Parse(const std::vector<std::string>& args);
    // The --help text of the program.
    static std::string HelpText(const std::string& program);
    // The --version line of the program: its version and the commit it was built from.
    static std::string VersionText(const std::string& program, const std::string& commit);
};

} // namespace engine
