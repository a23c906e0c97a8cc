#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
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
#include "tests/engine/TempDir.h"

namespace game::tests {

// A runtime playing real scenes headless in a fresh data directory, with fresh settings, services and log,
// driven by taps, clicks and frames as a player would. Each kind of test names its scenes and services.
class SceneTest : public ::testing::Test {
protected:
    explicit SceneTest(uint64_t randomSeed) : seed(randomSeed) {}

    void SetUp() override
    {
        engine::Debug::SetEcho(false);
        std::string error;
        ASSERT_TRUE(engine::DataDirectory::Set(dir.Path(), error)) << error;
        engine::Random::Seed(seed);
    }

    // Starts the run in scene INDEX and runs its first frame, so that every object has started.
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

    void Seconds(double s) { Frames(static_cast<int>(std::ceil(s * 60 - 1e-6))); }

    // Hands one event to the runtime and runs a frame.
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

    // The active, clickable button of that name, or nullptr.
    engine::UIButton* FindButton(const std::string& name)
    {
        for (engine::UIButton* button : runtime.scene().FindAll<engine::UIButton>())
            if (button->gameObject().name == name && button->IsClickable())
                return button;
        return nullptr;
    }

    // Taps the centre of a button, as the automation's click command does.
    void Click(const std::string& name)
    {
        engine::UIButton* button = FindButton(name);
        ASSERT_NE(button, nullptr) << "no clickable button " << name;
        Tap(button->ScreenRect().Center());
    }

    // How many log lines hold PART.
    static int LogCount(const std::string& part)
    {
        int count = 0;
        for (const std::string& line : engine::Debug::Lines())
            count += line.find(part) != std::string::npos;
        return count;
    }

    static bool LogHas(const std::string& part) { return LogCount(part) > 0; }

    // Installs a service and keeps a pointer to it for the test to look at.
    template <typename Service>
    static Service* Install(std::unique_ptr<Service> service)
    {
        Service* kept = service.get();
        engine::Services::Install(std::move(service));
        return kept;
    }

    engine::tests::TempDir dir;
    engine::Runtime runtime;

private:
    uint64_t seed;
};

} // namespace game::tests
