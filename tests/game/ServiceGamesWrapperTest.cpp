/*
 * Exercises the two wrappers around the local games service: the static Google Play calls and the
 * Game Center manager that lives in a scene. Requests are answered between frames, so the tests
 * make a request, run a frame and then read the service's leaderboard, achievements or open view,
 * the saved sign-in flag or the log. Success or failure is chosen through a setting that has to be
 * in place before the sign-in is requested.
 */
#include "tests/game/ServiceTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "game/save/SavedKeys.h"
#include "game/screens/UIManager.h"
#include "game/services/GoogleAsset.h"
#include "game/services/GooglePlayGameService.h"

namespace game::tests {
namespace {

using ::testing::ElementsAre;
using Score = engine::LocalGamesService::Score;
using View = engine::LocalGamesService::View;

constexpr const char* failSetting = engine::LocalGamesService::FailSetting;

class ServiceGamesWrapperTest : public ServiceSceneTest {
protected:
    // Asks for an Android sign-in, with the service set to fail or not, and lets the outcome arrive.
    void SignIn(bool fails)
    {
        // Written on every call, so a sign-in meant to succeed also undoes the failure left by an
        // earlier one.
        engine::Settings::SetInt(failSetting, fails ? 1 : 0);
        GooglePlayGameService::Init();
        GooglePlayGameService::SignInPlayGame();
        Frames(1);
    }
    // Looks for the key itself, because SignInFlag() gives 0 both for a missing flag and for a
    // stored 0.
    static bool SignInStored() { return engine::Settings::HasKey("isSignIn"); }
    static int SignInFlag() { return engine::Settings::GetInt("isSignIn", 0); }
    // The log lines of the games-service wrappers (the ad client notes its start too).
    static std::vector<std::string> GamesLog()
    {
        // Keeps lines in log order and drops the rest, so that tests can compare the wrappers'
        // output exactly even when other services have logged something.
        std::vector<std::string> lines;
        for (const std::string& line : engine::Debug::Lines())
            if (line.starts_with("***") || line.starts_with("Username: "))
                lines.push_back(line);
        return lines;
    }
};

TEST_F(ServiceGamesWrapperTest, FirstSuccessfulSignInStoresTheFlagOnceForGood)
{
    StartScene(bare);
    SignIn(true);
    EXPECT_FALSE(SignInStored()) << "a failed sign-in leaves the flag alone";
    SignIn(false);
    EXPECT_EQ(SignInFlag(), 1);
    // A failure after a success must not clear the flag: it stays 1 through this call and the
    // next.
    SignIn(true);
    SignIn(false);
    EXPECT_EQ(SignInFlag(), 1);
    // Four SignIn calls were made, two failing and two succeeding, so "ok" is logged for the
    // request and says nothing of its outcome.
    EXPECT_EQ(LogCount("ok"), 4) << "every request says ok";
}

TEST_F(ServiceGamesWrapperTest, ScoresArePostedWidenedAndOnlyWhileSignedIn)
{
    StartScene(bare);
    GooglePlayGameService::PostLeaderboard(300, "board");
    Frames(1);
    // The refused post is dropped rather than queued: the 300 is also missing from the leaderboard
    // checked after signing in.
    EXPECT_TRUE(Games().Leaderboard().empty()) << "the service refuses a signed-out post";

    SignIn(false);
    GooglePlayGameService::PostLeaderboard(INT_MAX, "board");
    GooglePlayGameService::PostLeaderboard(-7, "negative");
    GooglePlayGameService::UnlockingAchievement("firstMerge");
    Frames(1);
    // The largest int and a negative value must both arrive unchanged, which shows that widening
    // keeps the sign and that no score is filtered out here.
    EXPECT_THAT(Games().Leaderboard(), ElementsAre(Score{"board", INT_MAX}, Score{"negative", -7}));
    // Unlocking is reported as full progress, 100.0.
    EXPECT_THAT(Games().Achievements(), ElementsAre(engine::LocalGamesService::Achievement{"firstMerge", 100.0}));

    GooglePlayGameService::ShowLeaderboarUI();
    EXPECT_EQ(Games().Showing(), View::Leaderboards);
    Click("CloseService");
    GooglePlayGameService::ShowAchievementsUI();
    EXPECT_EQ(Games().Showing(), View::Achievements);
}

TEST_F(ServiceGamesWrapperTest, GameOverPostsOnlyAStrictlyBetterScore)
{
    // Stored before the scene starts, so the game begins with 400 as the score to beat.
    engine::Settings::SetInt(SavedKeys::keyBestscore, 400);
    StartScene(domino);
    Frames(1);
    ASSERT_TRUE(Games().IsSignedIn()) << "the run-wide games manager signs in at its scene start";

    // Reaching exactly 400 tests the boundary: a comparison with "at least" instead of "more than"
    // would post here.
    GameOverWith(400);
    Frames(1);
    EXPECT_TRUE(Games().Leaderboard().empty()) << "equal to the best posts nothing";

    // The game over's interstitial is closed first, as a player would.
    if (FindButton("CloseAd"))
        Click("CloseAd");
    Click("RestartGame");
    Frames(1);
    // One point above the saved best is the smallest score that counts, and the leaderboard then
    // holds this single entry.
    GameOverWith(401);
    Frames(1);
    EXPECT_THAT(Games().Leaderboard(), ElementsAre(Score{GoogleAsset::leaderboard_bestscore, 401}));
}

TEST_F(ServiceGamesWrapperTest, GameCenterSignInKeepsTheOutcomeAndLogsThePlayer)
{
    StartScene(plain);
    // Checked before any frame has run, when the request has been made but not yet answered.
    EXPECT_FALSE(GameCenterManager::GameCenterState) << "the outcome comes between frames, not inside the request";
    Frames(1);
    EXPECT_TRUE(GameCenterManager::GameCenterState);
    const std::string details = "Username: Local Player\nUser ID: local-1\nIsUnderage: False";
    EXPECT_EQ(GameCenterManager::instance->userInfo, details);
    EXPECT_THAT(GamesLog(), ElementsAre("*** HandleAuthenticated: success = True", details));

    // Cleared so that the sign-in lines do not mix with the two reports compared below.
    engine::Debug::Clear();
    // Four billion does not fit in 32 bits, signed or unsigned, so the score arrives intact only
    // if it stays 64-bit all the way.
    GameCenterManager::PostScore(4'000'000'000, "infinitemode");
    // Progress of 150 is refused by the service, and the wrapper must log that as a failure while
    // the score before it succeeds.
    GameCenterManager::instance->PostAchievement(150, "tooMuch");
    Frames(1);
    EXPECT_THAT(engine::Debug::Lines(), ElementsAre("*** HandleScoreReported: success = True",
                                                    "*** HandleProgressReported: success = False"));
    EXPECT_THAT(Games().Leaderboard(), ElementsAre(Score{"infinitemode", 4'000'000'000}));
    GameCenterManager::instance->ShowAchievement();
    EXPECT_EQ(Games().Showing(), View::Achievements);
}

TEST_F(ServiceGamesWrapperTest, FailedGameCenterSignInLeavesEverythingShut)
{
    // Set before StartScene because the manager requests its sign-in as the scene starts.
    engine::Settings::SetInt(failSetting, 1);
    StartScene(plain);
    Frames(1);
    EXPECT_FALSE(GameCenterManager::GameCenterState);
    EXPECT_EQ(GameCenterManager::instance->userInfo, "");
    EXPECT_THAT(GamesLog(), ElementsAre("*** HandleAuthenticated: success = False"));

    // With the log empty, any line written by the four calls below would be noticed.
    engine::Debug::Clear();
    GameCenterManager& manager = *GameCenterManager::instance;
    manager.ShowLeadership();
    manager.ShowAchievement();
    GameCenterManager::PostScore(10, "infinitemode");
    manager.PostAchievement(50, "half");
    Frames(1);
    EXPECT_EQ(Games().Showing(), View::None);
    EXPECT_TRUE(engine::Debug::Lines().empty()) << "nothing is done, or logged, while signed out";
    EXPECT_TRUE(Games().Leaderboard().empty());
}

TEST_F(ServiceGamesWrapperTest, LaterCopiesOfGameCenterNeitherReplaceItNorSignInAgain)
{
    StartScene(plain);
    Frames(1);
    GameCenterManager* first = GameCenterManager::instance.Get();
    // Each of these scenes is loaded over the surviving manager, and the checks run straight after
    // the load, before a frame could tidy up a second copy.
    for (int scene : {plain, domino, plain}) {
        LoadScene(scene);
        EXPECT_EQ(GameCenterManager::instance.Get(), first);
        EXPECT_EQ(Count("GameCenterManager"), 1);
    }
    // Gives a second sign-in, had one been requested, the frame it needs to log its outcome.
    // Counting without it could miss the extra line.
    Frames(1);
    EXPECT_EQ(LogCount("*** HandleAuthenticated"), 1);
}

} // namespace
} // namespace game::tests
