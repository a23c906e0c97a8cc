#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The platform games service: sign-in of the local player, leaderboards, achievements and the
// service's own screens. Completions run once each, on the main thread between frames (frame
// step 2), never inside the call that asked for them.
class GamesService {
public:
    // A seed the service issued for one game, which it ranks by playing the game again from it.
    struct GameSeed {
        // The game's mode and board, in the service's words ("number", "all"; "daily" for the day's challenge).
        std::string mode;
        std::string board;
        // Where the game is posted.
        int64_t game = 0;
        uint64_t seed = 0;
        // The coins the service starts the game with (the day's challenge), else none: the player's own.
        std::optional<int64_t> wallet;
        // The UTC day of a daily game ("2027-01-05"), else empty.
        std::string day;
        friend bool operator==(const GameSeed&, const GameSeed&) = default;
    };
    // A finished game as the service replays it: its seed, the coins it began with and what the player did, in
    // the service's words. A game that began without a seed of the service has none, and is not posted.
    struct GameLog {
        std::optional<GameSeed> seed;
        int64_t wallet = 0;
        std::vector<std::string> intents;
        // The score the game showed: never sent (the service finds its own), only told to the player.
        int64_t score = 0;
        // The game went on from a saved board, which no seed gives: it has no seed, and the player is told why.
        bool resumed = false;
    };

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

    // A seed of the service for a new game of MODE on BOARD, if it holds one now (it never makes the game wait):
    // taken, so no other game gets it. The local service issues none.
    virtual std::optional<GameSeed> TakeSeed(const std::string& mode, const std::string& board);
    // Posts a finished game's LOG to be ranked; a log without a seed is only told on the service's screen.
    // The local service ranks by reported scores and takes no logs.
    virtual void PostGame(GameLog log);
};

} // namespace engine
