#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/autoplay/ClassicPlayer.h"
#include "game/autoplay/InputQueue.h"
#include "game/autoplay/MergePlayer.h"

namespace game {

// The built-in player of `--autoplay`: one object that lives through every scene load and,
// every frame, plays whichever game the active scene holds (the merge board or the classic
// well) with input a player could give. Its choices come from its own generator, seeded from
// the run's seed, so the same arguments play the same games.
//
// For soak runs, whenever a board comes to rest it checks the board (BoardInvariants; the
// classic well after every lock). A failed check writes "invariant failed: WHAT" to the log,
// then to stderr that line, "seed S, frame F" and the state dump (JSON), and quits the app;
// the process exits with status 3. After `games` ended games (0: never) it writes
// "autoplay: G games, D drops, M merges, P classic pieces, L classic rows, F frames" to the
// log and quits normally. The same summary is logged at any other quit.
class AutoplayDriver : public engine::Component {
public:
    static engine::Ref<AutoplayDriver> instance;

    // Exit status of a run whose check failed.
    static constexpr int FailedStatus = 3;

    uint64_t seed = 0;
    int games = 0;
    int gamesEnded = 0;
    // 0, or FailedStatus once a check has failed (kept past the end of the run's objects).
    static inline int exitStatus = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    void Fail(const std::string& failure);
    void LogSummary();

    std::mt19937_64 random;
    InputQueue input;
    MergePlayer merge{random};
    ClassicPlayer classic{random};
    // What the active scene holds, to notice a new scene (and drop input meant for the old one).
    engine::Ref<engine::Component> playing;
    bool summaryLogged = false;
};

} // namespace game
