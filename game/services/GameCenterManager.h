#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The iOS games-service wrapper, one per run: signs the local player in at its scene start,
// keeps the outcome and logs the player's details, and offers the leaderboard and achievement
// screens and reports, each only while the service says the player is signed in. The first copy
// survives scene loads; a copy brought by a later load removes its own object at once.
class GameCenterManager : public engine::Component {
public:
    static engine::Ref<GameCenterManager> instance;
    // Outcome of the last sign-in attempt.
    static inline bool GameCenterState = false;
    // The signed-in player's details, set on a successful sign-in.
    std::string userInfo;

    // Keeps the first copy for the whole run; a later copy removes its own object.
    void Awake() override;
    // Asks the service to sign the local player in; HandleAuthenticated gets the outcome.
    void Start() override;
    // Opens the leaderboards screen when signed in; otherwise does nothing.
    void ShowLeadership();
    // Opens the achievements screen when signed in; otherwise does nothing.
    void ShowAchievement();
    // When signed in, reports SCORE to the leaderboard ID; HandleScoreReported gets the outcome.
    static void PostScore(int64_t score, const std::string& id);
    // When signed in, reports PRGRESS per cent of the achievement ID; HandleProgressReported gets the outcome.
    void PostAchievement(double prgress, const std::string& id);

    // Keeps the sign-in outcome and writes it, and on success the player's details, to the log.
    void HandleAuthenticated(bool success);
    // Writes a score report's outcome to the log.
    static void HandleScoreReported(bool success);
    // Writes an achievement report's outcome to the log.
    static void HandleProgressReported(bool success);
};

} // namespace game
