#pragma once

#include <string>

namespace game {

// Identifiers of the app's entries on the Android games service. They belong to the service's
// configuration of the app and match the app settings ("leaderboardBestScoreAndroid").
class GoogleAsset {
public:
    // The best-score leaderboard.
    static inline const std::string leaderboard_bestscore = "CgkIq7nM4pYeEAIQAQ";
};

} // namespace game
