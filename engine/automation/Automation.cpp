/*
 * Keeps the current runtime's commands and dump sections in two lists, filled through one shared
 * helper and read in place.
 */
#include "engine/automation/Automation.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
// A name already listed keeps its place and takes the new value: adding a, b, a leaves a, b.
template <class T>
void Put(std::vector<std::pair<std::string, T>>& list, std::string name, T value)
{
    for (auto& [existing, entry] : list) {
        if (existing == name) {
            entry = std::move(value);
            return;
        }
    }
    list.emplace_back(std::move(name), std::move(value));
}
} // namespace

// A Runtime must be current before anything registers or looks up.
Automation& Automation::State() { return *Runtime::Current().automation; }

void Automation::RegisterCommand(std::string name, Command command)
{
    Put(State().commands, std::move(name), std::move(command));
}

void Automation::RegisterDumpSection(std::string key, DumpSection section)
{
    Put(State().sections, std::move(key), std::move(section));
}

// Points into the list itself, so use it before another command is registered, which may move the
// entries.
const Automation::Command* Automation::FindCommand(const std::string& name)
{
    for (auto& [existing, command] : State().commands)
        if (existing == name)
            return &command;
    return nullptr;
}

const std::vector<std::pair<std::string, Automation::DumpSection>>& Automation::DumpSections()
{
    return State().sections;
}

} // namespace engine
