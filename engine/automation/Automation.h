#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/Json.h"
#include "engine/automation/ScriptDriver.h"

namespace engine {

// The registry through which a game adds its own script commands and state-dump sections
// to the engine's (tapcell, the board's dump keys, ...). Each runtime starts with none.
class Automation {
public:
    // Runs a game command with its arguments; returns "" when done, else what went wrong.
    using Command = std::function<std::string(const std::vector<std::string>& args, ScriptDriver& driver)>;
    // A dump section's value now; std::nullopt leaves its key out of this dump.
    using DumpSection = std::function<std::optional<Json>()>;

    // Adds the script command NAME (a later registration of the same name replaces it).
    static void RegisterCommand(std::string name, Command command);
    // Adds the dump key KEY, written after the engine's keys in registration order.
    static void RegisterDumpSection(std::string key, DumpSection section);

    // The game command NAME, or nullptr when none is registered.
    static const Command* FindCommand(const std::string& name);
    // Every registered dump section, in registration order.
    static const std::vector<std::pair<std::string, DumpSection>>& DumpSections();

private:
    // The current runtime's registrations.
    static Automation& State();

    std::vector<std::pair<std::string, Command>> commands;
    std::vector<std::pair<std::string, DumpSection>> sections;
};

} // namespace engine
