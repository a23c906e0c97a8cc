#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalGamesService.h"
#include "game/board/GameMode.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/RunWideManagers.h"
#include "game/services/GameCenterManager.h"
#include "tests/game/SceneTest.h"

namespace game::tests {

// Scenes that carry the run-wide managers, with fresh local services and a clipboard of its own.
class ServiceSceneTest : public SceneTest {
public:
    // Only the run-wide managers: a scene without a game screen, like the title.
    static constexpr int plain = 0;
    // A domino game scene.
    static constexpr int domino = 1;
    // A scene with nothing in it.
    static constexpr int bare = 2;

protected:
    ServiceSceneTest() : SceneTest(5) {}

    void PrepareRun() override
    {
        engine::Services::Install(std::make_unique<engine::DesktopShareSheet>([this](const std::string& text) {
            clipboard.push_back(text);
            return true;
        }));
        GameCenterManager::GameCenterState = false;
        runtime->scenes().SetBuildList({
            {"Plain", AddRunWideManagers},
            {"Domino", [] { BuildGameScene(GameMode::domino); }},
            {"Bare", [] {}},
        });
    }

    // Loads scene INDEX as the game does (at the end of a frame) and runs the new scene's first frame.
    void LoadScene(int index)
    {
        engine::SceneManager::LoadScene(index);
        Frames(2);
    }

    // Live objects named NAME.
    int Count(const std::string& name)
    {
        int count = 0;
        for (const engine::GameObject* object : runtime->scene().Objects())
            if (object->IsAlive() && object->name == name)
                ++count;
        return count;
    }

    static engine::LocalAdNetwork& Ads() { return dynamic_cast<engine::LocalAdNetwork&>(engine::Services::Ads()); }
    static engine::LocalGamesService& Games()
    {
        return dynamic_cast<engine::LocalGamesService&>(engine::Services::Games());
    }
    static engine::DesktopShareSheet& Sheet()
    {
        return dynamic_cast<engine::DesktopShareSheet&>(engine::Services::Sharing());
    }

    std::vector<std::string> clipboard;
};

} // namespace game::tests
