/*
 * Gathers the running app's state into one ordered JSON object and writes it as text. Build reads
 * the engine's own values first and asks the registered sections last; Write turns the result into
 * a file. Keys appear in the order they are set here, so moving a block changes the dump's text.
 */
#include "engine/automation/StateDump.h"

#include "engine/automation/Automation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"

namespace engine {

Json StateDump::Build(Runtime& runtime)
{
    Json dump = Json::Object();
    SceneManager& scenes = runtime.scenes();
    const auto& list = scenes.BuildList();
    // The active index can lie outside the build list; the name is then "" while the index is
    // still written.
    const bool listed = scenes.active >= 0 && scenes.active < static_cast<int>(list.size());
    dump.Set("scene", Json::Object()
                          .Set("index", scenes.active)
                          .Set("name", listed ? list[static_cast<size_t>(scenes.active)].name : std::string()));
    dump.Set("frame", runtime.clock().frame);
    dump.Set("time", runtime.clock().time);

    dump.Set("settings", Json::Object(Settings::All()));

    Json log = Json::Array();
    for (const std::string& line : Debug::Lines())
        log.Push(line);
    dump.Set("log", std::move(log));

    Json buttons = Json::Array();
    // Lists just the buttons EventSystem can reach; a name shared by two of them appears twice.
    for (UIButton* button : runtime.scene().FindAll<UIButton>())
        if (EventSystem::Reaches(runtime.scene(), *button))
            buttons.Push(button->gameObject().name);
    dump.Set("buttons", std::move(buttons));

    const Rect safe = Screen::safeArea();
    // The casts drop fractions, so a width of 390.5 is written as 390.
    dump.Set("screen", Json::Object()
                           .Set("width", static_cast<int>(Screen::width()))
                           .Set("height", static_cast<int>(Screen::height()))
                           .Set("safeArea", Json::Object()
                                                .Set("x", static_cast<int>(safe.x))
                                                .Set("y", static_cast<int>(safe.y))
                                                .Set("width", static_cast<int>(safe.width))
                                                .Set("height", static_cast<int>(safe.height))));

    // An empty section or one without a value leaves its key out. A section using an engine key
    // replaces that value in place.
    for (const auto& [key, section] : Automation::DumpSections())
        if (std::optional<Json> value = section ? section() : std::nullopt)
            dump.Set(key, std::move(*value));
    return dump;
}

bool StateDump::Write(Runtime& runtime, const std::filesystem::path& file, std::string& error)
{
    // Dump ends without a newline, so one is added here. error is left untouched on success.
    if (Files::WriteOutput(file, Build(runtime).Dump() + "\n"))
        return true;
    error = "cannot write the dump to " + file.string();
    return false;
}

} // namespace engine
