#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/services/DesktopShareSheet.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/Services.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIButton.h"
#include "game/board/GameMode.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/RunWideManagers.h"
#include "game/services/GameCenterManager.h"
#include "tests/engine/TempDir.h"

namespace game::tests {

// Scenes that carry the run-wide managers, with fresh local services, a clipboard of its own
// and a fresh data directory for each test.
class ServiceSceneTest : public ::testing::Test {
public:
    // Only the run-wide managers: a scene without a game screen, like the title.
    static constexpr int plain = 0;
    // A domino game scene.
    static constexpr int domino = 1;
    // A scene with nothing in it.
    static constexpr int bare = 2;

protected:

    void SetUp() override
    {
        engine::Debug::SetEcho(false);
        engine::Debug::Clear();
        std::string error;
        ASSERT_TRUE(engine::DataDirectory::Set(dir.Path(), error)) << error;
        engine::Settings::Reset();
        engine::Random::Seed(5);
        engine::Services::Reset();
        engine::Services::Install(std::make_unique<engine::DesktopShareSheet>([this](const std::string& text) {
            clipboard.push_back(text);
            return true;
        }));
        GameCenterManager::GameCenterState = false;
        runtime.scenes().SetBuildList({
            {"Plain", AddRunWideManagers},
            {"Domino", [] { BuildGameScene(GameMode::domino); }},
            {"Bare", [] {}},
        });
    }

    void TearDown() override
    {
        engine::Application::SetLocaleOverride("");
        engine::Services::Reset();
        engine::Settings::Reset();
        engine::DataDirectory::Reset();
    }

    // Starts the run in scene INDEX and runs its first frame, so that everything has started.
    void StartScene(int index)
    {
        runtime.StartScene(index);
        Frames(1);
    }
    // Loads scene INDEX as the game does (at the end of a frame) and runs the new scene's first frame.
    void LoadScene(int index)
    {
        engine::SceneManager::LoadScene(index);
        Frames(2);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            runtime.RunFrame();
    }
    void Seconds(double s) { Frames(static_cast<int>(std::ceil(s * 60 - 1e-6))); }

    // The active, clickable button of that name, or nullptr.
    engine::UIButton* FindButton(const std::string& name)
    {
        for (engine::UIButton* button : runtime.scene().FindAll<engine::UIButton>())
            if (button->gameObject().name == name && button->IsClickable())
                return button;
        return nullptr;
    }
    // Taps the centre of a button as a player would (two frames).
    void Click(const std::string& name)
    {
        engine::UIButton* button = FindButton(name);
        ASSERT_NE(button, nullptr) << "no clickable button " << name;
        const engine::Vector2 point = button->ScreenRect().Center();
        runtime.PushEvent({engine::InputEvent::Type::PointerDown, 0, point, engine::Key::Escape});
        runtime.RunFrame();
        runtime.PushEvent({engine::InputEvent::Type::PointerUp, 0, point, engine::Key::Escape});
        runtime.RunFrame();
    }
    // Live objects named NAME.
    int Count(const std::string& name)
    {
        int count = 0;
        for (const engine::GameObject* object : runtime.scene().Objects())
            if (object->IsAlive() && object->name == name)
                ++count;
        return count;
    }
    static int LogCount(const std::string& part)
    {
        int count = 0;
        for (const std::string& line : engine::Debug::Lines())
            count += line.find(part) != std::string::npos;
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

    engine::tests::TempDir dir;
    std::vector<std::string> clipboard;
    engine::Runtime runtime;
};

} // namespace game::tests
