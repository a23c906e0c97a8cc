/*
 * Forwards each operation to the engine's games service and drops the outcomes, except that a
 * first successful sign-in is remembered in the settings.
 */
#include "game/services/GooglePlayGameService.h"

#include <cstdint>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/services/GamesService.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"

namespace game {

namespace {
constexpr const char* signedInOnce = "isSignIn";
constexpr double complete = 100.0;

// Looked up on each call, so no reference is kept from before Init activates the service.
engine::GamesService& Service() { return engine::Services::Games(); }

void Ignore(bool /*success*/) {}

// The first success is remembered; later outcomes, good or bad, leave it as it is.
void RememberFirstSignIn(bool success, const std::string& /*message*/)
{
    // A missing setting reads as 0, so the flag is written once and a later failed sign-in cannot
    // clear it.
    if (success && engine::Settings::GetInt(signedInOnce, 0) == 0)
        engine::Settings::SetInt(signedInOnce, 1);
}
} // namespace

void GooglePlayGameService::Init() { Service().Activate(); }

void GooglePlayGameService::SignInPlayGame()
{
    engine::Debug::Log("ok");
    Service().SignIn(RememberFirstSignIn);
}

void GooglePlayGameService::PostLeaderboard(int score, const std::string& ID,
                                            std::optional<engine::GamesService::GameLog> log)
{
    // The score is reported with or without a log; the log is this function's own copy, so it can
    // be moved out.
    Service().ReportScore(static_cast<int64_t>(score), ID, Ignore);
    if (log)
        Service().PostGame(std::move(*log));
}

void GooglePlayGameService::UnlockingAchievement(const std::string& ID) { Service().ReportProgress(ID, complete, Ignore); }

void GooglePlayGameService::ShowAchievementsUI() { Service().ShowAchievementsUI(); }

void GooglePlayGameService::ShowLeaderboarUI() { Service().ShowLeaderboardUI(); }

} // namespace game
