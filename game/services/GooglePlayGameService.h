#pragma once

#include <optional>
#include <string>

#include "engine/services/GamesService.h"

namespace game {

// The Android games service, reached through static operations: activation, sign-in, score and
// achievement reports, and the service's own screens. It keeps no state; a first successful
// sign-in stores "isSignIn" = 1. Outcomes arrive later, on the main thread between frames.
class GooglePlayGameService {
public:
    // Makes the Android games service the one that answers the games-service requests.
    static void Init();
    // Writes "ok" to the log and asks the service to sign the local player in.
    static void SignInPlayGame();
    // Reports SCORE, widened to 64 bits, to the leaderboard ID, and posts the game's LOG, when there is one, for a
    // games service that ranks a game by playing it again; the outcomes are ignored.
    static void PostLeaderboard(int score, const std::string& ID,
                                std::optional<engine::GamesService::GameLog> log = std::nullopt);
    // Reports the achievement ID as 100 per cent complete; the outcome is ignored.
    static void UnlockingAchievement(const std::string& ID);
    // Opens the service's achievements screen.
    static void ShowAchievementsUI();
    // Opens the service's leaderboards screen.
    static void ShowLeaderboarUI();
};

} // namespace game
