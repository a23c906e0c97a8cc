/*
 * Talks to the platform's games service for the whole run. Start sends the sign-in request, and
 * its answer comes back through a callback to HandleAuthenticated, which records and logs it. The
 * screens and reports ask the service itself whether the player is signed in and silently do
 * nothing otherwise; a report's outcome only reaches the log.
 */
#include "game/services/GameCenterManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/services/GamesService.h"
#include "engine/services/Services.h"
#include "game/services/RunWideInstance.h"

namespace game {

engine::Ref<GameCenterManager> GameCenterManager::instance;

namespace {
engine::GamesService& Service() { return engine::Services::Games(); }

// Asked at the moment of each call: the kept sign-in outcome may be out of date.
bool SignedIn() { return Service().IsSignedIn(); }

std::string TrueFalse(bool value) { return value ? "True" : "False"; }
} // namespace

void GameCenterManager::Awake() { BecomeRunWideInstance(instance, *this); }

void GameCenterManager::Start()
{
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<GameCenterManager> self = this;
    Service().SignIn([self](bool success, const std::string& /*message*/) {
        if (self)
            self->HandleAuthenticated(success);
    });
}

void GameCenterManager::HandleAuthenticated(bool success)
{
    // Kept for a failure as well; userInfo changes only on success.
    GameCenterState = success;
    engine::Debug::Log("*** HandleAuthenticated: success = " + TrueFalse(success));
    if (!success)
        return;
    const engine::GamesService& service = Service();
    userInfo = "Username: " + service.LocalPlayerName() + "\nUser ID: " + service.LocalPlayerId() +
               "\nIsUnderage: " + TrueFalse(service.LocalPlayerUnderage());
    engine::Debug::Log(userInfo);
}

void GameCenterManager::ShowLeadership()
{
    if (SignedIn())
        Service().ShowLeaderboardUI();
}

void GameCenterManager::ShowAchievement()
{
    if (SignedIn())
        Service().ShowAchievementsUI();
}

// Static like its callback, so a score can be posted without an instance; when signed out the
// score is dropped, not queued.
void GameCenterManager::PostScore(int64_t score, const std::string& id)
{
    if (SignedIn())
        Service().ReportScore(score, id, HandleScoreReported);
}

void GameCenterManager::PostAchievement(double prgress, const std::string& id)
{
    if (SignedIn())
        Service().ReportProgress(id, prgress, HandleProgressReported);
}

void GameCenterManager::HandleScoreReported(bool success)
{
    engine::Debug::Log("*** HandleScoreReported: success = " + TrueFalse(success));
}

void GameCenterManager::HandleProgressReported(bool success)
{
    engine::Debug::Log("*** HandleProgressReported: success = " + TrueFalse(success));
}

} // namespace game
