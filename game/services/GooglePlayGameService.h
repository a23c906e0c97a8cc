#pragma once

#include <string>

namespace game {

// The Android games service: score posts and the leaderboard screen.
class GooglePlayGameService {
public:
    // Posts a score to the leaderboard with the given identifier.
    static void PostLeaderboard(int score, const std::string& id);
    // Opens the games service's leaderboard screen.
    static void ShowLeaderboarUI();
};

} // namespace game
