#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The platform games service: sign-in of the local player, leaderboards, achievements and the
// service's own screens. Completions run once each, on the main thread between frames (frame
// step 2), never inside the call that asked for them.
class GamesService {
public:
    // Outcome of a sign-in, with a message for the log.
    using SignInCompletion = std::function<void(bool success, const std::string& message)>;
    // Outcome of a report.
    using Completion = std::function<void(bool success)>;

    virtual ~GamesService() = default;

    // Makes this service the one that answers the requests below (a phone shell picks its platform's service).
    virtual void Activate() = 0;
    // Signs the local player in; COMPLETION gets the outcome.
    virtual void SignIn(SignInCompletion completion) = 0;
    // True while the local player is signed in.
    virtual bool IsSignedIn() const = 0;
    // The local player's display name; meaningful once signed in.
    virtual std::string LocalPlayerName() const = 0;
    // The local player's identifier on the service; meaningful once signed in.
    virtual std::string LocalPlayerId() const = 0;
    // Whether the local player is under age; meaningful once signed in.
    virtual bool LocalPlayerUnderage() const = 0;
    // Reports SCORE to the leaderboard LEADERBOARDID; COMPLETION gets whether the service took it.
    virtual void ReportScore(int64_t score, const std::string& leaderboardId, Completion completion) = 0;
    // Reports PERCENT (0 to 100) of the achievement ACHIEVEMENTID done; COMPLETION gets whether the service took it.
    virtual void ReportProgress(const std::string& achievementId, double percent, Completion completion) = 0;
    // Puts the service's leaderboards screen over the game.
    virtual void ShowLeaderboardUI() = 0;
    // Puts the service's achievements screen over the game.
    virtual void ShowAchievementsUI() = 0;
};

} // namespace engine
