#pragma once

#include <string>

namespace game {

// Identifiers of the app's entries on the Android games service.
class GoogleAsset {
public:
    // The best-score leaderboard.
    static inline const std::string leaderboard_bestscore = "CgkIu5n0xdEWEAIQAQ";
};

} // namespace game
