#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/GamesService.h"
#include "engine/services/ScoreTable.h"
#include "engine/services/ServiceQueue.h"

namespace engine {

class GameObject;

// The games service of desktop and test runs. The player is "Local Player" ("local-1"); sign-in
// succeeds unless the stored setting "gamesSignInFails" is 1 at the time of the request. The best
// score of each leaderboard and the progress of each achievement are kept in "games_service.xml"
// in the data directory (in memory only while there is none), rewritten whole through a
// temporary file at every change; a damaged file (also one over 1 MB, or with an id longer than
// MaxIdLength) is moved aside to "games_service.xml.bad-N". Reports made while signed out, or with
// an empty id or one longer than MaxIdLength, fail. Its screens are overlays ("GamesServiceOverlay")
// over the game, closed by their `CloseService` button or the back key: the leaderboard lists the
// player's best on each board as a row of place, name and score, marked as the player's own.
class LocalGamesService : public GamesService {
public:
    // A leaderboard and its best score.
    struct Score {
        std::string id;
        int64_t score = 0;
        friend bool operator==(const Score&, const Score&) = default;
    };
    // An achievement and how much of it is done, in per cent.
    struct Achievement {
        std::string id;
        double percent = 0;
        friend bool operator==(const Achievement&, const Achievement&) = default;
    };
    // The service screen on show.
    enum class View { None, Leaderboards, Achievements };

    // The file in the data directory.
    static constexpr const char* FileName = "games_service.xml";
    // The stored setting that makes sign-in fail when it is 1.
    static constexpr const char* FailSetting = "gamesSignInFails";
    static constexpr const char* PlayerName = "Local Player";
    static constexpr const char* PlayerId = "local-1";
    // The longest leaderboard or achievement id kept; the services' own ids are a few dozen characters.
    static constexpr size_t MaxIdLength = 128;

    LocalGamesService() = default;
    // Takes its screen off: nothing may click a button of a service that is gone.
    ~LocalGamesService() override;

    // Nothing to do: the local service always answers.
    void Activate() override;
    // Signs in (or fails, with "gamesSignInFails" = 1) at the next frame.
    void SignIn(SignInCompletion completion) override;
    // True after a successful sign-in.
    bool IsSignedIn() const override { return signedIn; }
    // "Local Player".
    std::string LocalPlayerName() const override { return PlayerName; }
    // "local-1".
    std::string LocalPlayerId() const override { return PlayerId; }
    // Never under age.
    bool LocalPlayerUnderage() const override { return false; }
    // Keeps SCORE when it beats the leaderboard's best; fails while signed out, with an unusable id, or when the file cannot be written.
    void ReportScore(int64_t score, const std::string& leaderboardId, Completion completion) override;
    // Keeps PERCENT when it is more than before; fails while signed out, with an unusable id or a value outside 0 to 100.
    void ReportProgress(const std::string& achievementId, double percent, Completion completion) override;
    // Shows the leaderboards and their best scores.
    void ShowLeaderboardUI() override;
    // Shows the achievements and their progress.
    void ShowAchievementsUI() override;

    // Every leaderboard with its best score, best first (ties by id).
    std::vector<Score> Leaderboard() const;
    // The best score of leaderboard ID, if it has one.
    std::optional<int64_t> BestScore(const std::string& id) const;
    // Every achievement with its progress, by id.
    std::vector<Achievement> Achievements() const;
    // The service screen on show now.
    View Showing() const;

private:
    void EnsureLoaded() const;
    bool Save() const;
    void Finish(const Completion& completion, bool success);
    void Open(View view, const ScoreTable& table);
    void Close();

    bool signedIn = false;
    mutable std::map<std::string, int64_t> scores;
    mutable std::map<std::string, double> progress;
    mutable std::optional<std::filesystem::path> loadedFrom;
    mutable bool writable = true;
    View showing = View::None;
    Ref<GameObject> overlay;
    ServiceQueue queue;
};

} // namespace engine
