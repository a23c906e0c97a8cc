// The automation script parser: any text is either a list of checked commands or one error that
// names its line, and a script that parses parses again to the same commands.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzScratch.h"
#include "fuzz/Require.h"
#include "game/automation/GameAutomation.h"

namespace {

bool SameCommands(const std::vector<engine::ScriptRunner::Line>& a, const std::vector<engine::ScriptRunner::Line>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].number != b[i].number || a[i].command != b[i].command || a[i].args != b[i].args)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::Runtime runtime;
    fuzz::FuzzScratch::QuietLog();
    game::RegisterGameAutomation();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ScriptRunner::Line> lines;
    const std::string error = engine::ScriptRunner::Parse(text, lines);
    if (!error.empty()) {
        // "script:LINE: message", LINE one of the text's lines.
        fuzz::Require(error.rfind("script:", 0) == 0);
        const size_t colon = error.find(':', 7);
        fuzz::Require(colon != std::string::npos && colon > 7);
        const long line = std::strtol(error.c_str() + 7, nullptr, 10);
        fuzz::Require(line >= 1 && line <= static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1);
        fuzz::Require(lines.empty());
        return 0;
    }
    int previous = 0;
    for (const engine::ScriptRunner::Line& line : lines) {
        fuzz::Require(line.number > previous);
        fuzz::Require(!line.command.empty() && line.command[0] != '#');
        previous = line.number;
    }
    std::vector<engine::ScriptRunner::Line> again;
    fuzz::Require(engine::ScriptRunner::Parse(text, again).empty());
    fuzz::Require(SameCommands(lines, again));
    return 0;
}
