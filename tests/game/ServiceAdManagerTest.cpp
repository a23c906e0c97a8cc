/*
 * Runs the ad manager through scene loads and checks which requests reach the ad client and when
 * coins are paid. Most tests use the local ad network: a scene starts, LoadSeconds pass so that an
 * ad is ready, the ad is shown and played, and the CloseAd button ends it. One test installs a
 * recording client instead, to see the exact calls and to fire the listener's events by hand.
 * Results are read from the saved coin count, the overlay being shown and the network's running
 * counters.
 */
#include "tests/game/ServiceTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/AppSettings.h"
#include "game/save/SavedKeys.h"
#include "game/screens/UIManager.h"
#include "game/services/IronAdManager.h"

namespace game::tests {
namespace {

using Overlay = engine::LocalAdNetwork::Overlay;

// An ad client that only notes what it was asked.
class RecordingAds : public engine::AdNetwork {
public:
    std::vector<std::string> calls;
    Listener listener;

    // The key goes into the same entry as the call, so one comparison checks both that Init came
    // after SetListener and which key it was given.
    void Init(const std::string& appKey) override { calls.push_back("Init " + appKey); }
    void SetListener(Listener handlers) override
    {
        calls.push_back("SetListener");
        // Keeps the handlers so that a test can raise any ad event itself, with no ad playing.
        listener = std::move(handlers);
    }
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    // Answers false even while the test asks for a show, so a recorded "ShowInterstitial" means
    // the manager passed the request on without waiting for readiness.
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void LoadRewardedVideo() override { calls.push_back("LoadRewardedVideo"); }
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo() override { calls.push_back("ShowRewardedVideo"); }
    bool IsShowingAd() const override { return false; }
    void ValidateIntegration() override { calls.push_back("ValidateIntegration"); }
};

class ServiceAdManagerTest : public ServiceSceneTest {
protected:
    // Shows a rewarded video through the ad manager, lets it play for SECONDS, then closes it.
    void WatchRewarded(double seconds)
    {
        // Callers must have let LoadSeconds pass first. A failed ASSERT here leaves only this
        // helper, so the calling test carries on and may report further failures.
        ASSERT_TRUE(Ads().IsRewardedVideoAvailable());
        IronAdManager::instance->ShowReward();
        ASSERT_EQ(Ads().Showing(), Overlay::Rewarded);
        Seconds(seconds);
        Click("CloseAd");
        Frames(1);
    }
    // Tells "nothing was ever stored" apart from a stored count equal to the initial one, which
    // Coins() cannot do because it falls back to that same number.
    static bool CoinsStored() { return engine::Settings::HasKey(SavedKeys::CoinsNum); }
    static int Coins() { return engine::Settings::GetInt(SavedKeys::CoinsNum, SavedKeys::initCoinsNum); }
};

TEST_F(ServiceAdManagerTest, FirstCopySurvivesEveryLoadAndStartsTheClientOnce)
{
    StartScene(plain);
    IronAdManager* first = IronAdManager::instance.Get();
    ASSERT_NE(first, nullptr);
    // The list begins by reloading the scene already open, then mixes game and other scenes. The
    // checks follow each load without a frame in between, so a second copy that lived even until
    // the next frame would be counted.
    for (int scene : {plain, domino, bare, domino, plain}) {
        LoadScene(scene);
        EXPECT_EQ(IronAdManager::instance.Get(), first) << "after loading scene " << scene;
        EXPECT_EQ(Count("IronAdManager"), 1) << "the later copy is gone at once, scene " << scene;
    }
    EXPECT_EQ(Ads().InitCount(), 1);

    // Still the one and only listener: one reward event, one reward.
    LoadScene(domino);
    // The rewarded video needs its load time before WatchRewarded can assert that it is available.
    Seconds(engine::LocalAdNetwork::LoadSeconds);
    WatchRewarded(engine::LocalAdNetwork::RewardedSeconds);
    EXPECT_EQ(Ads().RewardsGranted(), 1);
    EXPECT_EQ(Coins(), SavedKeys::initCoinsNum + 50) << "550 from a fresh store";
    // The label is compared as well as the stored number, because a reward has to reach both. Had
    // two listeners been registered, the single video would have paid twice: 500 + 50 + 50 = 600
    // instead of 550.
    EXPECT_EQ(UIManager::instance->totalCoinsNumText->text, "550");
}

// One way of watching a rewarded video: the scene it is watched in, how many seconds pass before
// it is closed, and the coin count expected afterwards.
struct RewardCase {
    const char* what;
    int scene;
    double watched;
    int coins;  // -1: no coin count stored at all
};

class ServiceRewardTest : public ServiceAdManagerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ServiceRewardTest, OnlyAVideoWatchedToItsEndInAGameSceneGrantsCoins)
{
    const RewardCase& c = GetParam();
    StartScene(c.scene);
    Seconds(engine::LocalAdNetwork::LoadSeconds);
    WatchRewarded(c.watched);
    EXPECT_EQ(Ads().Showing(), Overlay::None);
    // For -1 the test demands that the key is absent. Comparing Coins() with the initial count
    // would also pass if the game had needlessly written that count.
    if (c.coins < 0)
        EXPECT_FALSE(CoinsStored());
    else
        EXPECT_EQ(Coins(), c.coins);
    // A reward that found no game scene is not kept for the next one.
    LoadScene(domino);
    // Loading a game scene would expose a reward held back from the plain scene: the count would
    // read 550 where the initial 500 is expected.
    EXPECT_EQ(Coins(), c.coins < 0 ? SavedKeys::initCoinsNum : c.coins);
}

// The text in "what" becomes the end of the test's name, so it must be unique and hold only
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Rewards, ServiceRewardTest,
    ::testing::Values(RewardCase{"WatchedToTheEndInAGame", ServiceSceneTest::domino, engine::LocalAdNetwork::RewardedSeconds, 550},
                      RewardCase{"ClosedASecondEarly", ServiceSceneTest::domino, engine::LocalAdNetwork::RewardedSeconds - 1, -1},
                      RewardCase{"WatchedWithNoGameScene", ServiceSceneTest::plain, engine::LocalAdNetwork::RewardedSeconds, -1}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.what); });

TEST_F(ServiceAdManagerTest, ManagerPassesRequestsOnAndALaterCopyTouchesNothing)
{
    auto recording = std::make_unique<RecordingAds>();
    // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
    // object where it is, so the calls can still be read after the services own it.
    RecordingAds& ads = *recording;
    // Installed ahead of StartScene, since the manager registers its listener and starts the
    // client while the first scene comes up.
    engine::Services::Install(std::move(recording));
    StartScene(plain);
    const std::string key = engine::AppSettings::Get("adAppKey");
    ASSERT_FALSE(key.empty());
    EXPECT_THAT(ads.calls, ::testing::ElementsAre("SetListener", "Init " + key));

    // Emptied so that the next expectation covers the two later loads alone. A later copy of the
    // manager that set itself up would add another "SetListener" or "Init" entry.
    ads.calls.clear();
    LoadScene(plain);
    LoadScene(domino);
    EXPECT_THAT(ads.calls, ::testing::ElementsAre("LoadInterstitial")) << "the game screen's request only";

    ads.calls.clear();
    IronAdManager& manager = *IronAdManager::instance;
    manager.ShowInterstitial();
    manager.ShowReward();
    manager.Check();
    EXPECT_THAT(ads.calls, ::testing::ElementsAre("ShowInterstitial", "ShowRewardedVideo", "ValidateIntegration"));

    // Every event has a handler; none but the reward changes the game.
    const engine::AdNetwork::Listener& on = ads.listener;
    // One arbitrary error serves the three failure events, which are expected to leave the coins
    // alone.
    const engine::AdNetwork::Error error{7, "no fill"};
    on.rewardedVideoAdOpened();
    on.rewardedVideoAdClosed();
    on.rewardedVideoAvailabilityChanged(true);
    on.rewardedVideoAdStarted();
    on.rewardedVideoAdEnded();
    on.rewardedVideoAdShowFailed(error);
    on.interstitialAdReady();
    on.interstitialAdLoadFailed(error);
    on.interstitialAdShowSucceeded();
    on.interstitialAdShowFailed(error);
    on.interstitialAdClicked();
    on.interstitialAdOpened();
    on.interstitialAdClosed();
    // The domino scene is open at this point, so a handler that wrongly paid out would have been
    // able to store coins.
    EXPECT_FALSE(CoinsStored());
    // A currency and amount unlike the game's own show that the event's contents are ignored: 500
    // + 50 = 550, not 9500.
    on.rewardedVideoAdRewarded({"AnyPlacement", "gems", 9000});
    EXPECT_EQ(Coins(), 550) << "every reward is worth 50, whatever the placement says";
}

TEST_F(ServiceAdManagerTest, GameOverShowsTheInterstitialOverTheOpenPanelAndARestartAsksForAnother)
{
    StartScene(domino);
    // Starting the game scene already requests one interstitial, which is the one shown at game
    // over below.
    EXPECT_EQ(Ads().InterstitialLoads(), 1);
    Seconds(engine::LocalAdNetwork::LoadSeconds);
    ASSERT_TRUE(Ads().IsInterstitialReady());

    UIManager::instance->ShowGameover();
    EXPECT_TRUE(UIManager::instance->gameoverPanel->activeSelf());
    EXPECT_EQ(Ads().Showing(), Overlay::Interstitial);
    EXPECT_EQ(Ads().InterstitialShows(), 1);
    Seconds(engine::LocalAdNetwork::InterstitialSeconds);
    Click("CloseAd");
    EXPECT_TRUE(UIManager::instance->gameoverPanel->activeSelf()) << "closing the ad leaves the panel";

    Click("RestartGame");
    Frames(1);
    // The counter runs across scenes: one load from the first start and one from the restart.
    EXPECT_EQ(Ads().InterstitialLoads(), 2) << "the reloaded game scene asks for a fresh interstitial";
}

TEST_F(ServiceAdManagerTest, FailingAdsLeaveTheGameAsItWas)
{
    // Set before the scene starts, so that its very first load request meets the failure.
    engine::Settings::SetInt(engine::LocalAdNetwork::FailSetting, 1);
    StartScene(domino);
    Seconds(engine::LocalAdNetwork::LoadSeconds);
    EXPECT_FALSE(Ads().IsInterstitialReady());
    EXPECT_FALSE(Ads().IsRewardedVideoAvailable());

    UIManager::instance->ShowGameover();
    // Both kinds of ad are requested although neither loaded, and the game over panel must open
    // all the same.
    UIManager::instance->ShowRewardAd();
    Frames(2);
    EXPECT_EQ(Ads().Showing(), Overlay::None);
    EXPECT_TRUE(UIManager::instance->gameoverPanel->activeSelf());
    // Counts cannot be negative, so a sum of zero means that each of the three is zero.
    EXPECT_EQ(Ads().InterstitialShows() + Ads().RewardShows() + Ads().RewardsGranted(), 0);
    EXPECT_EQ(Coins(), SavedKeys::initCoinsNum) << "game over with no score wins no coins, and no ad paid any";
}

} // namespace
} // namespace game::tests
