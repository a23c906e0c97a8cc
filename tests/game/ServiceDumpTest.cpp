/*
 * Checks the services section of the state dump against what the game has just done with ads,
 * leaderboard and sharing. One test compares the section in a bare scene with the one after a game
 * over and a share, another searches the whole dump and the log for the ad key, and the last
 * compares the leaderboard identifiers held in separate places. The fixture registers the service
 * automation after the base set-up, before a test starts its scene.
 */
#include "tests/game/ServiceTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/automation/Automation.h"
#include "engine/automation/StateDump.h"
#include "engine/services/AppSettings.h"
#include "game/board/GameDate.h"
#include "game/screens/UIManager.h"
#include "game/services/GoogleAsset.h"
#include "game/services/IronAdManager.h"
#include "game/automation/ServiceAutomation.h"
#include "game/services/ShareManager.h"

namespace game::tests {
namespace {

using engine::Json;

class ServiceDumpTest : public ServiceSceneTest {
protected:
    void SetUp() override
    {
        ServiceSceneTest::SetUp();
        RegisterServiceAutomation();
    }
    // Builds a new section on each call, so a Json taken earlier keeps its old values and can be
    // compared with a later one.
    Json Services() const { return *ServicesDump(); }
};

TEST_F(ServiceDumpTest, SectionFollowsTheAdsTheLeaderboardAndTheLastShare)
{
    StartScene(bare);
    Json start = Services();
    // ElementsAre fixes the order as well as the names, so adding, removing or moving a key in the
    // section means changing this list.
    EXPECT_THAT(start.Keys(), ::testing::ElementsAre("adInstance", "interstitialLoads", "interstitialShows", "rewardShows",
                                                     "rewardsGranted", "adShowing", "adNotice", "signedIn", "leaderboard",
                                                     "serviceShowing", "lastShare"));
    EXPECT_FALSE(start["adInstance"].AsBool());
    EXPECT_EQ(start["adShowing"].AsString(), "none");
    EXPECT_EQ(start["adNotice"].AsString(), "");
    EXPECT_EQ(start["serviceShowing"].AsString(), "none");
    EXPECT_TRUE(start["lastShare"].IsNull());
    EXPECT_EQ(start["leaderboard"].Kind(), Json::Type::Array);

    LoadScene(domino);
    Frames(1);
    // Without this wait the interstitial would not be ready when the game over asks for it, and
    // the counts and "adShowing" below would differ.
    Seconds(engine::LocalAdNetwork::LoadSeconds);
    GameOverWith(250);
    ShareManager::instance->ShareScreenshotWithText("x");
    Frames(1);
    const Json after = Services();
    EXPECT_TRUE(after["adInstance"].AsBool());
    EXPECT_TRUE(after["signedIn"].AsBool());
    EXPECT_EQ(after["interstitialLoads"].AsInt(), 1);
    EXPECT_EQ(after["interstitialShows"].AsInt(), 1);
    EXPECT_EQ(after["adShowing"].AsString(), "interstitial");
    // The expected text is parsed and dumped again so that both sides have the same spacing, which
    // leaves only the content to compare.
    EXPECT_EQ(after["leaderboard"].Dump(), Json::Parse(R"([{"id": ")" + GoogleAsset::leaderboard_bestscore +
                                                       R"(", "score": 250}])")->Dump());
    // The shared text is the caller's "x" followed by a line break, a space and the store link
    // from the settings.
    EXPECT_EQ(after["lastShare"]["text"].AsString(), "x\n " + engine::AppSettings::Get("storeLink"));
    EXPECT_EQ(after["lastShare"]["subject"].AsString(), "game");
    EXPECT_EQ(after["lastShare"]["mime"].AsString(), "image/png");
}

TEST_F(ServiceDumpTest, AdKeyIsNeverLoggedNorDumped)
{
    const std::string key = engine::AppSettings::Get("adAppKey");
    ASSERT_EQ(key.size(), 8u);
    StartScene(domino);
    Seconds(engine::LocalAdNetwork::LoadSeconds);
    // Showing a reward and checking the integration put the manager's calls to use before the log
    // is searched.
    IronAdManager::instance->ShowReward();
    IronAdManager::instance->Check();
    Frames(1);
    // Confirms that the manager really holds the key, so its absence from the dump and the log is
    // not merely due to it never having been read.
    EXPECT_EQ(IronAdManager::instance->appId, key);
    const std::string dump = engine::StateDump::Build(*runtime).Dump();
    EXPECT_EQ(dump.find(key), std::string::npos);
    for (const std::string& line : engine::Debug::Lines())
        EXPECT_EQ(line.find(key), std::string::npos) << line;
}

// The same identifiers live in GoogleAsset, GameDate and the app settings, so a change to one has
// to be made in the others too.
TEST_F(ServiceDumpTest, LeaderboardIdentifiersAgreeWithTheAppSettings)
{
    EXPECT_EQ(GoogleAsset::leaderboard_bestscore, engine::AppSettings::Get("leaderboardBestScoreAndroid"));
    EXPECT_EQ(GameDate::strLeadershipANDROID, GoogleAsset::leaderboard_bestscore);
    EXPECT_EQ(GameDate::strLeadershipIOS, engine::AppSettings::Get("leaderboardBestScoreIOS"));
}

} // namespace
} // namespace game::tests
