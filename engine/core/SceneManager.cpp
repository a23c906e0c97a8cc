/*
 * Turns static load calls into one pending request on the current runtime's manager. A valid call
 * overwrites an earlier request, while a bad index or name is only logged and leaves it standing.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

void SceneManager::LoadScene(int index)
{
    SceneManager& scenes = Runtime::Current().scenes();
    // With three scenes listed, 0 to 2 pass and 3 is refused.
    if (index < 0 || index >= static_cast<int>(scenes.buildList.size())) {
        Debug::Log("no scene " + std::to_string(index) + " in the build list");
        return;
    }
    scenes.Request(index);
}

void SceneManager::LoadScene(const std::string& name)
{
    SceneManager& scenes = Runtime::Current().scenes();
    if (auto index = scenes.IndexOf(name))
        scenes.Request(*index);
    else
        Debug::Log("no scene named " + name + " in the build list");
}

int SceneManager::ActiveIndex() { return Runtime::Current().scenes().active; }

std::string SceneManager::ActiveName()
{
    SceneManager& scenes = Runtime::Current().scenes();
    // Covers the initial active value of -1, for which the name is empty.
    if (scenes.active < 0 || scenes.active >= static_cast<int>(scenes.buildList.size()))
        return {};
    return scenes.buildList[static_cast<size_t>(scenes.active)].name;
}

std::optional<int> SceneManager::IndexOf(const std::string& name) const
{
    // If two entries share a name, the first one wins.
    for (size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i].name == name)
            return static_cast<int>(i);
    return std::nullopt;
}

} // namespace engine
