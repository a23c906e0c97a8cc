#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One entry of the build list: a scene's name and the function that creates its objects.
struct SceneInfo {
    std::string name;
    std::function<void()> build;
};

// The build list, the active scene, and scene loads (which happen at the end of the frame).
class SceneManager {
public:
    // Asks for scene `index` of the build list to be loaded at the end of this frame.
    static void LoadScene(int index);
    // Asks for the scene of this name to be loaded at the end of this frame.
    static void LoadScene(const std::string& name);
    // Index of the active scene in the build list.
    static int ActiveIndex();
    // Name of the active scene.
    static std::string ActiveName();

    void SetBuildList(std::vector<SceneInfo> list) { buildList = std::move(list); }
    const std::vector<SceneInfo>& BuildList() const { return buildList; }
    // Index of a scene by name, if the build list has it.
    std::optional<int> IndexOf(const std::string& name) const;
    void Request(int index) { requested = index; }
    std::optional<int> TakeRequest() { return std::exchange(requested, std::nullopt); }
    int active = -1;

private:
    std::vector<SceneInfo> buildList;
    std::optional<int> requested;
};

} // namespace engine
