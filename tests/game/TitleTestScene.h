#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/scenes/BuildList.h"
#include "tests/game/SceneTest.h"

namespace game::tests {

// The whole build list: the title scene, the game scenes and the classic one, in English.
class TitleSceneTest : public SceneTest {
protected:
    static constexpr int title = 0;
    static constexpr int domino = 1;
    static constexpr int number = 2;
    static constexpr int classic = 3;

    TitleSceneTest() : SceneTest(5) {}

    void PrepareRun() override
    {
        engine::Application::SetLocaleOverride("en_US");
        runtime->scenes().SetBuildList(BuildList());
    }

    int ActiveScene() { return runtime->scenes().active; }

    engine::GameObject* Find(const std::string& name) { return runtime->scene().Find(name); }

    // Lets a requested scene load happen and the new scene start.
    void SettleLoad() { Frames(2); }
};

} // namespace game::tests
