// The command line: the bytes, split at NUL, are the arguments after the program's name. Any list of
// them is either options the game can start with or one error of one line; parsing them again gives
// the same options.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/automation/CommandLine.h"
#include "engine/storage/Settings.h"
#include "fuzz/Require.h"

namespace {

std::vector<std::string> Arguments(const std::string& bytes)
{
    std::vector<std::string> args;
    size_t start = 0;
    for (size_t nul = bytes.find('\0'); nul != std::string::npos; nul = bytes.find('\0', start)) {
        args.push_back(bytes.substr(start, nul - start));
        start = nul + 1;
    }
    if (start < bytes.size())
        args.push_back(bytes.substr(start));
    return args;
}

bool Same(const engine::CommandLine& a, const engine::CommandLine& b)
{
    return a.dataDir == b.dataDir && a.scene == b.scene && a.seed == b.seed && a.settings == b.settings &&
           a.headless == b.headless && a.script == b.script && a.autoplay == b.autoplay && a.games == b.games &&
           a.help == b.help && a.version == b.version;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> args = Arguments(std::string(reinterpret_cast<const char*>(data), size));
    engine::CommandLine options;
    const std::string error = options.Parse(args);
    if (!error.empty()) {
        // One line on stderr, whatever the arguments held.
        fuzz::Require(error.find_first_of("\n\r") == std::string::npos);
        return 0;
    }
    fuzz::Require(options.scene >= 0);
    fuzz::Require(!options.games || (options.autoplay && *options.games >= 1));
    fuzz::Require(!options.dataDir || !options.dataDir->empty());
    fuzz::Require(!options.script || !options.script->empty());
    for (const auto& [key, value] : options.settings)
        fuzz::Require(engine::Settings::IsStorableKey(key));
    engine::CommandLine again;
    fuzz::Require(again.Parse(args).empty());
    fuzz::Require(Same(options, again));
    return 0;
}
