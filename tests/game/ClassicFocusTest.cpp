// A window that loses the focus or is minimised holds game time: the classic piece stops falling while the
// player is away and falls on when the window comes back; the game's input knows when the focus is away. The game runs in a real window (SDL's offscreen
// driver, so no display is needed) under the desktop's own main loop, fed the window events a desktop sends.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Target.h"
#include "engine/platform/WindowPlatform.h"
#include "game/classic/UTetris.h"
#include "tests/engine/OffscreenVideo.h"

namespace game::tests {
namespace {

using Clock = std::chrono::steady_clock;

// Seconds each phase lasts, and the seconds per row while the test runs: a phase with time running sees
// about five rows, one with time held none. A phase away lasts that long on the wall clock; a phase with the
// player there lasts that long in game time, which a loaded machine's slow frames stretch, up to the patience.
constexpr double phaseSeconds = 0.5;
constexpr double patienceSeconds = 20;
constexpr float rowSeconds = 0.1f;

// Sends the window the event a desktop sends when the player leaves it or comes back.
void SendWindowEvent(Uint8 kind)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    SDL_PushEvent(&event);
}

// Plays the phases one after another from the frame loop. Each phase sends its window event, waits for the
// window to take it, puts the piece back at the top of the well and, once its time has passed, notes how
// many rows the piece fell and how much game time went by.
class Visit : public engine::Component {
public:
    struct Phase {
        const char* name;
        std::optional<Uint8> event;
        // Whether the window is away (out of focus or minimised) in this phase.
        bool away;
    };
    struct Reading {
        int rows = 0;
        double gameSeconds = 0;
        // Whether the game's input had the focus.
        bool focused = true;
    };
    std::vector<Phase> phases;
    std::vector<Reading> readings;
    UTetris* game = nullptr;
    const engine::WindowPlatform* window = nullptr;

    void Update() override
    {
        if (!game->bStart)
            return;
        if (!sent) {
            game->curSpeed = game->fCurSpeed = rowSeconds;
            Send();
            return;
        }
        const Phase& phase = phases[readings.size()];
        if (!running) {
            if (window->Suspended() != phase.away)
                return;
            // From here on every frame runs in the phase's state.
            running = true;
            game->curCellRow = 0;
            startTime = engine::Time::time();
            phaseStart = Clock::now();
            return;
        }
        if (!Over(phase))
            return;
        readings.push_back({game->curCellRow, engine::Time::time() - startTime, engine::Input::HasFocus()});
        if (readings.size() == phases.size())
            engine::Runtime::Current().RequestQuit();
        else
            Send();
    }

private:
    bool Over(const Phase& phase) const
    {
        const double wall = std::chrono::duration<double>(Clock::now() - phaseStart).count();
        if (phase.away)
            return wall >= phaseSeconds;
        return engine::Time::time() - startTime >= phaseSeconds || wall >= patienceSeconds;
    }

    void Send()
    {
        sent = true;
        running = false;
        if (const auto& event = phases[readings.size()].event)
            SendWindowEvent(*event);
    }

    bool sent = false;
    bool running = false;
    double startTime = 0;
    Clock::time_point phaseStart;
};

// The window is SDL's offscreen one.
class ClassicFocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (engine::Target::InPage)
            GTEST_SKIP() << "a page's frames belong to the browser";
        video.emplace();
    }

private:
    std::optional<engine::tests::OffscreenVideo> video;
};

TEST_F(ClassicFocusTest, LeavingTheWindowHoldsTheFallingPieceUntilThePlayerComesBack)
{
    std::string error;
    std::unique_ptr<engine::WindowPlatform> opened = engine::WindowPlatform::Create("Mergefall", error);
    if (!opened)
        GTEST_SKIP() << "no offscreen window here: " << error;
    engine::WindowPlatform& window = *opened;
    engine::Runtime runtime(std::move(opened), false);
    Visit* visit = nullptr;
    runtime.scenes().SetBuildList({{"Classic", [&visit] {
                                        UTetris& game = engine::Object::CreateGameObject("UTetris").AddComponent<UTetris>();
                                        visit = &engine::Object::CreateGameObject("Visit").AddComponent<Visit>();
                                        visit->game = &game;
                                    }}});
    runtime.StartScene(0);
    visit->window = &window;
    visit->phases = {
        {"playing", std::nullopt, false},
        {"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, true},
        {"focus back", SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, true},
        {"restored", SDL_WINDOWEVENT_RESTORED, false},
    };
    // Start, as a tap on the Start button.
    for (auto type : {engine::InputEvent::Type::PointerDown, engine::InputEvent::Type::PointerUp}) {
        engine::InputEvent tap;
        tap.type = type;
        tap.position = {360, 640};
        runtime.PushEvent(tap);
    }

    EXPECT_EQ(engine::MainLoop::Run(runtime, window, [] { return 0; }), 0);

    ASSERT_EQ(visit->readings.size(), visit->phases.size());
    for (size_t i = 0; i < visit->phases.size(); ++i) {
        const Visit::Phase& phase = visit->phases[i];
        const Visit::Reading& seen = visit->readings[i];
        SCOPED_TRACE(phase.name);
        if (phase.away) {
            EXPECT_EQ(seen.rows, 0) << "the piece fell while the player was away";
            EXPECT_EQ(seen.gameSeconds, 0) << "game time ran while the player was away";
        } else {
            EXPECT_GE(seen.rows, 2) << "the piece falls while the player is there";
            EXPECT_GE(seen.gameSeconds, phaseSeconds) << "game time stood still while the player was there";
        }
        EXPECT_EQ(seen.focused, phase.event != SDL_WINDOWEVENT_FOCUS_LOST) << "the game's input follows the focus";
    }
}

} // namespace
} // namespace game::tests
