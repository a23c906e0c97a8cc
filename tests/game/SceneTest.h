#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputEvent.h"
#include "engine/services/Services.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIButton.h"
#include "game/board/GameDate.h"
#include "tests/engine/TempDir.h"
#include "tests/game/GameSetup.h"

namespace game::tests {

// The game's real scenes played headless, each run on a fresh runtime (so fresh settings, services and log)
// over the test's data directory, driven by taps, clicks, keys and frames as a player would. Each kind of test
// names its platform, its scenes and its services in PrepareRun.
class SceneTest : public ::testing::Test {
protected:
    explicit SceneTest(uint64_t randomSeed) : seed(randomSeed) {}

    void SetUp() override { FirstRun(seed); }

    // Starts over as the app's first run: a new runtime on an emptied data directory, seeded with SEED.
    void FirstRun(uint64_t randomSeed)
    {
        runtime.reset();
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
        seed = randomSeed;
        NextRun();
    }

    // The app's next run: a new runtime on the same data directory, which reads what the last one stored.
    void NextRun()
    {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>(MakePlatform());
        engine::Debug::SetEcho(false);
        std::string error;
        ASSERT_TRUE(engine::DataDirectory::Set(dir.Path(), error)) << error;
        engine::Random::Seed(seed);
        PrepareRun();
    }

    // The platform of each run; none gives the engine's drawing-free one.
    virtual std::unique_ptr<engine::Platform> MakePlatform() { return nullptr; }
    // What each run of this kind of test starts with, on its new runtime: its scenes, services, locale.
    virtual void PrepareRun() {}

    // Starts the run in scene INDEX and runs FRAMES frames, the first of which starts every object.
    void StartScene(int index, int frames = 1)
    {
        runtime->StartScene(index);
        Frames(frames);
    }

    void Frames(int n)
    {
        for (int i = 0; i < n && !runtime->HasQuit(); ++i)
            runtime->RunFrame();
    }

    void Seconds(double s) { Frames(static_cast<int>(std::ceil(s * 60 - 1e-6))); }

    // Drops a piece onto a full column, where it stays in a spawn row: the game ends once the turn is shown.
    void DropOntoAFullColumn()
    {
        GameSetup setup = GameSetup::Now();
        for (auto& column : setup.cells)
            column.assign(column.size(), -1);
        for (int y = 0; y < GameDate::height; ++y)
            setup.cells[0][static_cast<size_t>(y)] = y % 2;
        setup.shape = 0;
        setup.piece = {3};
        setup.Load();
        for (int x = 0; x < GameDate::width; ++x)
            Key(engine::Key::Left);
        Key(engine::Key::Down);
    }

    // Ends the game: a piece dropped onto a full column, and its turn shown.
    void PlayToGameOver()
    {
        DropOntoAFullColumn();
        Seconds(3);
    }

    // Ends a game that has SCORE points.
    void GameOverWith(int score)
    {
        GameSetup::SetScore(score);
        PlayToGameOver();
    }


    // Hands one event to the runtime and runs a frame.
    void Send(engine::InputEvent::Type type, engine::Vector2 at = {}, int button = 0,
              engine::Key key = engine::Key::Escape)
    {
        runtime->PushEvent({type, button, at, key});
        runtime->RunFrame();
    }

    void Press(engine::Vector2 at, int button = 0) { Send(engine::InputEvent::Type::PointerDown, at, button); }
    void Release(engine::Vector2 at, int button = 0) { Send(engine::InputEvent::Type::PointerUp, at, button); }

    // Press and release at a point, one frame each.
    void Tap(engine::Vector2 at, int button = 0)
    {
        Press(at, button);
        Release(at, button);
    }

    // The swipe of the script command: from the screen's centre, 120 pixels in that direction.
    void Swipe(engine::Vector2 direction)
    {
        const engine::Vector2 centre{360, 640};
        Press(centre);
        Release({centre.x + direction.x * 120, centre.y + direction.y * 120});
    }

    // Key down, one frame; key up, one frame.
    void Key(engine::Key key)
    {
        Send(engine::InputEvent::Type::KeyDown, {}, 0, key);
        if (!runtime->HasQuit())
            Send(engine::InputEvent::Type::KeyUp, {}, 0, key);
    }

    // The active, clickable button of that name, or nullptr.
    engine::UIButton* FindButton(const std::string& name)
    {
        for (engine::UIButton* button : runtime->scene().FindAll<engine::UIButton>())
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

    // How many log lines are LINE exactly.
    static int CountLog(const std::string& line)
    {
        int count = 0;
        for (const std::string& logged : engine::Debug::Lines())
            count += logged == line;
        return count;
    }

    // Installs a service and keeps a pointer to it for the test to look at.
    template <typename Service>
    static Service* Install(std::unique_ptr<Service> service)
    {
        Service* kept = service.get();
        engine::Services::Install(std::move(service));
        return kept;
    }

    engine::tests::TempDir dir;
    std::unique_ptr<engine::Runtime> runtime;

private:
    uint64_t seed;
};

} // namespace game::tests
