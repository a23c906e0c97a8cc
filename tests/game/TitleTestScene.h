#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputEvent.h"
#include "engine/services/Services.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIButton.h"
#include "game/scenes/BuildList.h"
#include "tests/engine/TempDir.h"

namespace game::tests {

// The whole build list run headless in a fresh data directory: the title scene, the game scenes and the
// classic one, driven by clicks, keys and frames as a player would.
class TitleSceneTest : public ::testing::Test {
protected:
    static constexpr int title = 0;
    static constexpr int domino = 1;
    static constexpr int number = 2;
    static constexpr int classic = 3;

    void SetUp() override
    {
        engine::Debug::SetEcho(false);
        engine::Debug::Clear();
        std::string error;
        ASSERT_TRUE(engine::DataDirectory::Set(dir.Path(), error)) << error;
        engine::Settings::Reset();
        engine::Services::Reset();
        engine::Application::SetLocaleOverride("en_US");
        engine::Random::Seed(5);
        runtime.scenes().SetBuildList(BuildList());
    }

    void TearDown() override
    {
        engine::Application::SetLocaleOverride("");
        engine::Services::Reset();
        engine::Settings::Reset();
        engine::DataDirectory::Reset();
    }

    // Loads a scene and runs its first frame, so that every object has started.
    void StartScene(int index)
    {
        runtime.StartScene(index);
        runtime.RunFrame();
    }

    void Frames(int n)
    {
        for (int i = 0; i < n && !runtime.HasQuit(); ++i)
            runtime.RunFrame();
    }

    int ActiveScene() { return runtime.scenes().active; }

    engine::GameObject* Find(const std::string& name) { return runtime.scene().Find(name); }

    // The active, clickable button of that name, or nullptr.
    engine::UIButton* FindButton(const std::string& name)
    {
        for (engine::UIButton* button : runtime.scene().FindAll<engine::UIButton>())
            if (button->gameObject().name == name && button->IsClickable())
                return button;
        return nullptr;
    }

    void Send(engine::InputEvent::Type type, engine::Vector2 at = {}, int button = 0,
              engine::Key key = engine::Key::Escape)
    {
        runtime.PushEvent({type, button, at, key});
        runtime.RunFrame();
    }

    // Press and release at a point, one frame each.
    void Tap(engine::Vector2 at, int button = 0)
    {
        Send(engine::InputEvent::Type::PointerDown, at, button);
        Send(engine::InputEvent::Type::PointerUp, at, button);
    }

    // Taps the centre of a button, as the automation's click command does.
    void Click(const std::string& name)
    {
        engine::UIButton* button = FindButton(name);
        ASSERT_NE(button, nullptr) << "no clickable button " << name;
        Tap(button->ScreenRect().Center());
    }

    // Key down, one frame; key up, one frame.
    void Key(engine::Key key)
    {
        Send(engine::InputEvent::Type::KeyDown, {}, 0, key);
        if (!runtime.HasQuit())
            Send(engine::InputEvent::Type::KeyUp, {}, 0, key);
    }

    // Lets a requested scene load happen and the new scene start.
    void SettleLoad() { Frames(2); }

    engine::tests::TempDir dir;
    engine::Runtime runtime;
};

} // namespace game::tests
