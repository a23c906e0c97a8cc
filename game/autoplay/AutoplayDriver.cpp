/*
 * Runs one step of automatic play per frame: it finds the game in the active scene, lets the
 * matching player queue input, and acts on the result. Both players draw from the driver's one
 * generator, so it has to be seeded before they first play. A failure or the last wanted game asks
 * the runtime to quit, and the quit callback logs the summary if that has not happened yet.
 */
#include "game/autoplay/AutoplayDriver.h"

#include <cstdio>

#include "engine/automation/StateDump.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/classic/UTetris.h"
#include "game/scenes/GameScene.h"

namespace game {

engine::Ref<AutoplayDriver> AutoplayDriver::instance;

void AutoplayDriver::Awake() { instance = this; }

// The player's generator is its own: the game's random draws stay what they are without it.
void AutoplayDriver::Start() { random.seed(seed ^ 0x6175746f706c6179ull); }

void AutoplayDriver::Update()
{
    // Frames may still come after a failed check has asked to quit; play stops so that the first
    // failure is the one reported.
    if (exitStatus != 0)
        return;
    engine::Component* now = nullptr;
    UTetris* tetris = nullptr;
    GameScene* scene = engine::Runtime::Current().scene().FindActive<GameScene>();
    const bool mergeGame = scene && scene->mapManager && scene->mainControl && scene->table;
    if (mergeGame) {
        now = scene;
    } else {
        std::vector<UTetris*> found = engine::Runtime::Current().scene().FindAll<UTetris>();
        tetris = found.empty() ? nullptr : found.front();
        now = tetris;
    }
    if (playing.Get() != now) {
        input.Clear();
        playing = now;
    }
    // Pumped before the player runs, so the player's Empty() tests see the queue after this
    // frame's pump.
    input.Pump();
    PlayResult result;
    if (mergeGame)
        result = merge.Play(*scene, input);
    else if (tetris)
        result = classic.Play(*tetris, input);
    if (!result.failure.empty()) {
        Fail(result.failure);
        return;
    }
    // The count is raised before it is compared, so `games` 0 never matches; with 2, the second
    // ended game quits.
    if (result.gameEnded && ++gamesEnded == games) {
        LogSummary();
        engine::Runtime::Current().RequestQuit();
    }
}

void AutoplayDriver::Fail(const std::string& failure)
{
    exitStatus = FailedStatus;
    engine::Debug::Log("invariant failed: " + failure);
    engine::Runtime& runtime = engine::Runtime::Current();
    // Built before the quit is requested, so it shows the state that failed.
    std::string dump = engine::StateDump::Build(runtime).Dump();
    std::fprintf(stderr, "invariant failed: %s\nseed %llu, frame %lld\n%s\n", failure.c_str(),
                 static_cast<unsigned long long>(seed), static_cast<long long>(engine::Time::frameCount()),
                 dump.c_str());
    std::fflush(stderr);
    runtime.RequestQuit();
}

void AutoplayDriver::LogSummary()
{
    if (summaryLogged)
        return;
    // Reaching the game count logs here, and the quit callback calls again; the flag keeps it to
    // one line.
    summaryLogged = true;
    engine::Debug::Log("autoplay: " + std::to_string(gamesEnded) + " games, " + std::to_string(merge.Drops()) +
                       " drops, " + std::to_string(merge.Merges()) + " merges, " +
                       std::to_string(classic.Pieces()) + " classic pieces, " + std::to_string(classic.Lines()) +
                       " classic rows, " + std::to_string(engine::Time::frameCount()) + " frames");
}

void AutoplayDriver::OnApplicationQuit() { LogSummary(); }

} // namespace game
