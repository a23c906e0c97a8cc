/*
 * Runs a local ad network inside a test runtime and checks what a player sees, what the game is
 * told and what is counted. The fixture's listener turns callbacks into short strings in one list,
 * so a test can compare both the events and their order. Requests change the network's state at
 * once, but their events arrive in a later frame, so tests let frames run before they look at the
 * list. Helpers first bring an ad to the ready state and empty the list, which leaves only what
 * the test itself causes.
 */
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "tests/engine/CoreProbe.h"
#include "tests/engine/ServiceFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Overlay = LocalAdNetwork::Overlay;

// Holds the network under test and the list that its listener writes to. The listener's functions
// capture the fixture, so they are of use only while the fixture lives.
class ServiceAdTest : public tests::ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        AdNetwork::Listener listener;
        listener.rewardedVideoAdOpened = [this] { events.push_back("rewardedOpened"); };
        listener.rewardedVideoAdClosed = [this] { events.push_back("rewardedClosed"); };
        listener.rewardedVideoAvailabilityChanged = [this](bool available) {
            events.push_back(available ? "available" : "unavailable");
        };
        listener.rewardedVideoAdStarted = [this] { events.push_back("rewardedStarted"); };
        listener.rewardedVideoAdEnded = [this] { events.push_back("rewardedEnded"); };
        // Puts the whole placement into one string, such as "rewarded DefaultRewardedVideo coins
        // 50", so a wrong name or amount fails the same comparison as a missing event.
        listener.rewardedVideoAdRewarded = [this](const AdNetwork::Placement& p) {
            events.push_back("rewarded " + p.name + " " + p.rewardName + " " + std::to_string(p.rewardAmount));
        };
        // Only the error's code is recorded, here and in the other failures, so the tests do not
        // depend on the wording of messages.
        listener.rewardedVideoAdShowFailed = [this](const AdNetwork::Error& e) {
            events.push_back("rewardedShowFailed " + std::to_string(e.code));
        };
        listener.interstitialAdReady = [this] { events.push_back("ready"); };
        listener.interstitialAdLoadFailed = [this](const AdNetwork::Error& e) {
            events.push_back("loadFailed " + std::to_string(e.code));
        };
        listener.interstitialAdShowSucceeded = [this] { events.push_back("showSucceeded"); };
        listener.interstitialAdShowFailed = [this](const AdNetwork::Error& e) {
            events.push_back("showFailed " + std::to_string(e.code));
        };
        listener.interstitialAdClicked = [this] { events.push_back("clicked"); };
        listener.interstitialAdOpened = [this] { events.push_back("opened"); };
        listener.interstitialAdClosed = [this] { events.push_back("closed"); };
        ads.SetListener(std::move(listener));
    }

    // Loads an interstitial and lets the load finish.
    void LoadInterstitial()
    {
        ads.LoadInterstitial();
        RunFor(LocalAdNetwork::LoadSeconds);
        // A failed ASSERT leaves this helper but not the test that called it, which then runs on
        // with no ad ready. Look for this failure first when several are reported.
        ASSERT_TRUE(ads.IsInterstitialReady());
        events.clear();
    }
    // Starts the network and lets it fetch a rewarded video.
    void FetchRewarded()
    {
        // No load is asked for here: starting the network is enough to make it fetch a video. The
        // "available" event this causes is dropped with the rest below.
        ads.Init("3c9e71fa");
        RunFor(LocalAdNetwork::LoadSeconds);
        ASSERT_TRUE(ads.IsRewardedVideoAvailable());
        events.clear();
    }

    LocalAdNetwork ads;
    std::vector<std::string> events;
};

TEST_F(ServiceAdTest, InterstitialIsReadyAfterItsLoadThenShowsUntilClosed)
{
    ads.LoadInterstitial();
    // Stops one frame of 1/60 s short of the load time, so the single frame after the checks is
    // the one that completes the load. This pins the moment from both sides.
    RunFor(LocalAdNetwork::LoadSeconds - 1.0 / 60);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(ads.IsInterstitialReady());
    Frames(1);
    EXPECT_THAT(events, ElementsAre("ready"));
    EXPECT_TRUE(ads.IsInterstitialReady());
    events.clear();

    ads.ShowInterstitial();
    // The state, the overlay and its texts are there as soon as the call returns, before a frame
    // has run. The events are looked at only after time has passed.
    EXPECT_EQ(ads.Showing(), Overlay::Interstitial);
    EXPECT_FALSE(ads.IsInterstitialReady()) << "a shown interstitial is used up";
    EXPECT_EQ(TextOf("AdTitle"), "Ad");
    EXPECT_EQ(TextOf("AdCountdown"), "Closes in 3 s");
    RunFor(1);
    EXPECT_THAT(events, ElementsAre("opened", "showSucceeded"));
    EXPECT_EQ(TextOf("AdCountdown"), "Closes in 2 s");
    // Together with the second already spent, this goes past the whole countdown of 3 seconds, so
    // the ad would be gone if it closed by itself.
    RunFor(LocalAdNetwork::InterstitialSeconds);
    EXPECT_EQ(ads.Showing(), Overlay::Interstitial) << "the ad waits for its close button";

    Tap("CloseAd");
    EXPECT_EQ(ads.Showing(), Overlay::None);
    EXPECT_EQ(Find("AdOverlay"), nullptr);
    EXPECT_THAT(events, ElementsAre("opened", "showSucceeded", "closed"));
    EXPECT_EQ(ads.InterstitialLoads(), 1);
    EXPECT_EQ(ads.InterstitialShows(), 1);

    events.clear();
    // The ad was used up by the first show and no new one was loaded. The request is answered with
    // an event instead of an overlay, and the count of shows stays at 1.
    ads.ShowInterstitial();
    Frames(1);
    EXPECT_THAT(events, ElementsAre("showFailed " + std::to_string(LocalAdNetwork::NothingLoadedError)));
    EXPECT_EQ(ads.Showing(), Overlay::None);
    EXPECT_EQ(ads.InterstitialShows(), 1);
}

TEST_F(ServiceAdTest, OverlayTakesThePressesMeantForTheGameBeneath)
{
    GameObject& game = Object::CreateGameObject("GameButton");
    // The button fills the screen, so a press anywhere that the overlay lets through would count
    // as a click on the game.
    game.AddComponent<RectTransform>().size = {720, 1280};
    int gameClicks = 0;
    game.AddComponent<UIButton>().AddListener([&] { ++gameClicks; });
    const Vector2 outsideTheCard{60, 100};
    // Proves that the button reacts at this very point while no ad is up. Without it, the
    // unchanged count at the end would say nothing.
    driver.Tap(outsideTheCard);
    ASSERT_EQ(gameClicks, 1);

    LoadInterstitial();
    ads.ShowInterstitial();
    // Press and release are separate steps because the pointer has to be checked while it is still
    // held down.
    driver.Press(outsideTheCard);
    EXPECT_TRUE(Input::IsPointerOverUI());
    driver.Release(outsideTheCard);
    Tap("ClickAd");
    Tap("CloseAd");
    EXPECT_EQ(gameClicks, 1) << "only the tap before the ad reached the game";
    EXPECT_THAT(events, ElementsAre("opened", "showSucceeded", "clicked", "closed"));
}

// How long the video is watched, in seconds, and what the listener hears when it is then closed.
struct RewardedCase {
    const char* name;
    double closeAfter;
    std::vector<std::string> eventsOnClose;
};

class ServiceAdRewardedTest : public ServiceAdTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(ServiceAdRewardedTest, RewardOnlyForAVideoWatchedToItsEnd)
{
    FetchRewarded();
    ads.ShowRewardedVideo();
    EXPECT_EQ(ads.Showing(), Overlay::Rewarded);
    EXPECT_EQ(TextOf("AdCountdown"), "Reward in 5 s");
    RunFor(GetParam().closeAfter);
    // Drops the events of the opening and of the watching. The reward in the "AtTheEnd" case is
    // therefore one that arrives on closing, not at the moment the video ends.
    events.clear();

    Tap("CloseAd");
    EXPECT_EQ(ads.Showing(), Overlay::None);
    EXPECT_EQ(events, GetParam().eventsOnClose);
    // Derived from the expected list: "Early" has one event, the close, so no reward; "AtTheEnd"
    // has two, so one reward.
    const int rewards = GetParam().eventsOnClose.size() > 1 ? 1 : 0;
    EXPECT_EQ(ads.RewardsGranted(), rewards);
    EXPECT_EQ(ads.RewardShows(), 1);

    events.clear();
    RunFor(LocalAdNetwork::LoadSeconds);
    EXPECT_THAT(events, ElementsAre("available")) << "the network fetches the next video";
    // Lets a whole video length pass after the close, so a countdown left running for the closed
    // video would reach its end and show up as an extra reward.
    RunFor(LocalAdNetwork::RewardedSeconds);
    EXPECT_EQ(ads.RewardsGranted(), rewards) << "nothing is granted after the close";
}

// The short names become part of the test names, which googletest limits to letters, digits and
// underscores. "Early" closes after 2 of the 5 seconds.
INSTANTIATE_TEST_SUITE_P(Close, ServiceAdRewardedTest,
                         ::testing::Values(RewardedCase{"Early", 2, {"rewardedClosed"}},
                                           RewardedCase{"AtTheEnd", LocalAdNetwork::RewardedSeconds,
                                                        {"rewarded DefaultRewardedVideo coins 50", "rewardedClosed"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceAdTest, RewardedVideoPlaysItsWholeStory)
{
    FetchRewarded();
    ads.ShowRewardedVideo();
    RunFor(LocalAdNetwork::RewardedSeconds);
    // The overlay already says so when the countdown ends, while the listener hears of the reward
    // only through the close that follows.
    EXPECT_EQ(TextOf("AdCountdown"), "Reward earned");
    Tap("CloseAd");
    // "unavailable" comes first because showing the video uses it up. The reward stands between
    // the end and the close, so a game has it before it is told that the ad is gone.
    EXPECT_THAT(events, ElementsAre("unavailable", "rewardedOpened", "rewardedStarted", "rewardedEnded",
                                    "rewarded DefaultRewardedVideo coins 50", "rewardedClosed"));
}

enum class Request { LoadInterstitial, ShowInterstitial, ShowRewarded };

// A request and the single event it must produce while ads are set to fail.
struct FailCase {
    const char* name;
    Request request;
    std::string event;
};

class ServiceAdFailTest : public ServiceAdTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ServiceAdFailTest, AdsFailSettingFailsEachRequestMadeWhileSet)
{
    // Both kinds of ad are made ready first. The show requests then cannot fail for want of an ad,
    // only because of the setting.
    LoadInterstitial();
    FetchRewarded();
    Settings::SetInt("adsFail", 1);
    switch (GetParam().request) {
    case Request::LoadInterstitial:
        ads.LoadInterstitial();
        break;
    case Request::ShowInterstitial:
        ads.ShowInterstitial();
        break;
    case Request::ShowRewarded:
        ads.ShowRewardedVideo();
        break;
    }
    // Switched back before any frame runs: a failure that still arrives was decided when the
    // request was made, not when its event was delivered.
    Settings::SetInt("adsFail", 0);
    // Long enough for a load to finish, so a load that was started in spite of the setting would
    // add "ready" to the list.
    RunFor(LocalAdNetwork::LoadSeconds);
    EXPECT_THAT(events, ElementsAre(GetParam().event));
    EXPECT_EQ(ads.Showing(), Overlay::None);
    EXPECT_EQ(Find("AdOverlay"), nullptr);
    EXPECT_EQ(ads.InterstitialShows() + ads.RewardShows(), 0);

    events.clear();
    ads.LoadInterstitial();
    RunFor(LocalAdNetwork::LoadSeconds);
    EXPECT_THAT(events, ElementsAre("ready")) << "the setting is read at each request";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ServiceAdFailTest,
    ::testing::Values(FailCase{"LoadInterstitial", Request::LoadInterstitial, "loadFailed 1"},
                      FailCase{"ShowInterstitial", Request::ShowInterstitial, "showFailed 1"},
                      FailCase{"ShowRewarded", Request::ShowRewarded, "rewardedShowFailed 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceAdTest, EventsArriveAtStepTwoNeverInsideTheRequest)
{
    LoadInterstitial();
    FetchRewarded();
    ads.ShowInterstitial();
    EXPECT_THAT(events, IsEmpty());

    // A component started in the next frame (step 3) already sees the events of step 2.
    // The probe outlives this test body (the runtime destroys it), so it keeps no call log.
    std::vector<std::string> seenAtStart;
    // The probe is made after the request but before the next frame, so its start falls in the
    // same frame that delivers the events. It copies the list at that moment, which shows what had
    // arrived by then.
    auto& probe = Object::CreateGameObject("probe").AddComponent<tests::Probe>();
    probe.onStart = [&] { seenAtStart = events; };
    Frames(1);
    EXPECT_THAT(seenAtStart, ElementsAre("opened", "showSucceeded"));

    events.clear();
    Tap("CloseAd");
    // Two requests without a frame between them: the first takes the screen and the second is
    // refused. The list still holds only "closed", and the next frame brings the events of both in
    // the order of the requests.
    ads.ShowRewardedVideo();
    ads.ShowRewardedVideo();
    EXPECT_THAT(events, ElementsAre("closed"));
    Frames(1);
    EXPECT_THAT(events, ElementsAre("closed", "unavailable", "rewardedOpened", "rewardedStarted",
                                    "rewardedShowFailed " + std::to_string(LocalAdNetwork::AlreadyShowingError)));
}

TEST_F(ServiceAdTest, InitLogsThatItHappenedButNeverTheKey)
{
    const std::string key = "3c9e71fa";
    ads.Init(key);
    ads.ValidateIntegration();
    // The whole log is compared, so an additional line from either call fails as well.
    EXPECT_THAT(Debug::Lines(), ElementsAre("ad network initialised", "local ad network: integration ok"));
    EXPECT_EQ(ads.InitCount(), 1);
    // Tries the leading parts of the key from 4 characters up to its full length against each
    // line, so a log that shows only the beginning of the key fails too.
    for (const std::string& line : Debug::Lines())
        for (size_t length = 4; length <= key.size(); ++length)
            EXPECT_EQ(line.find(key.substr(0, length)), std::string::npos) << line;
}

TEST_F(ServiceAdTest, OverlaySpeaksThePlayersLanguageAndEnglishWithoutATable)
{
    // Set before the ad is shown, so the overlay's texts are in Chinese from its first appearance.
    Application::SetLocaleOverride("zh_CN");
    FetchRewarded();
    ads.ShowRewardedVideo();
    EXPECT_EQ(TextOf("AdTitle"), "广告");
    EXPECT_EQ(TextOf("AdKind"), "激励视频");
    EXPECT_EQ(TextOf("AdCountdown"), "奖励倒计时 5 秒");
    EXPECT_EQ(Find("CloseAd")->GetComponentInChildren<UIText>()->text, "关闭");
    Tap("CloseAd");

    // Replaces the localization with an empty one while the locale stays at zh_CN. English now
    // comes from the fallback, not from the choice of language.
    Services::Install(std::make_unique<Localization>());
    FetchRewarded();
    ads.ShowRewardedVideo();
    EXPECT_EQ(TextOf("AdKind"), "Rewarded video");
    EXPECT_EQ(TextOf("AdCountdown"), "Reward in 5 s");
    Tap("CloseAd");
}

TEST_F(ServiceAdTest, AnAdGoesWithTheSceneItShowedOverAsItsCloseButtonWouldTakeIt)
{
    struct Case {
        const char* name;
        Overlay kind;
        // Seconds between showing the ad and leaving the scene. Only the last case reaches the end
        // of its video and so earns the reward.
        double watched;
        std::vector<std::string> eventsAfterTheLoad;
    };
    const std::vector<Case> cases = {
        {"an interstitial", Overlay::Interstitial, 1, {"closed"}},
        {"a video cut short", Overlay::Rewarded, 2, {"rewardedClosed"}},
        {"a video watched to its end", Overlay::Rewarded, LocalAdNetwork::RewardedSeconds,
         {"rewarded DefaultRewardedVideo coins 50", "rewardedClosed"}},
    };
    // Two empty scenes suffice, since the test is about leaving one while an ad is up.
    runtime.scenes().SetBuildList({{"first", [] {}}, {"second", [] {}}});
    runtime.StartScene(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == Overlay::Interstitial) {
            LoadInterstitial();
            ads.ShowInterstitial();
        } else {
            FetchRewarded();
            ads.ShowRewardedVideo();
        }
        RunFor(c.watched);
        events.clear();
        // With scenes 0 and 1, one minus the active index is always the other scene, so each case
        // really changes scene wherever the previous one ended.
        runtime.scenes().LoadScene(1 - runtime.scenes().active);
        Frames(2);
        EXPECT_EQ(ads.Showing(), Overlay::None);
        EXPECT_EQ(Find("AdOverlay"), nullptr);
        EXPECT_EQ(events, c.eventsAfterTheLoad);
    }
    // The count runs across all three cases, and only the fully watched video adds to it.
    EXPECT_EQ(ads.RewardsGranted(), 1);
    FetchRewarded();
    ads.ShowRewardedVideo();
    EXPECT_EQ(ads.Showing(), Overlay::Rewarded) << "no stale ad refuses the next one";
}

TEST_F(ServiceAdTest, TheBackKeyClosesTheAdAndNothingBeneathSeesAnyKeyOrPress)
{
    std::vector<std::string> seen;
    auto& game = Object::CreateGameObject("Game").AddComponent<tests::Probe>();
    // Plays the part of a game that polls input in its update. It runs beneath the ad in the same
    // frames, so input that the overlay fails to hold back ends up in the list.
    game.onUpdate = [&seen] {
        for (Key key : {Key::Escape, Key::Right, Key::Space})
            if (Input::GetKeyDown(key))
                seen.push_back("key " + std::to_string(static_cast<int>(key)));
        if (Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0))
            seen.push_back("pointer");
    };
    FetchRewarded();
    ads.ShowRewardedVideo();
    Frames(1);
    for (Key key : {Key::Right, Key::Space}) {
        driver.KeyDown(key);
        driver.KeyUp(key);
    }
    // A point on the overlay but outside the ad's card. The tap on the close button after it must
    // stay hidden too, although that press is what ends the ad.
    driver.Tap({60, 100});
    Tap("CloseAd");
    EXPECT_THAT(seen, IsEmpty()) << "the video took every key and press";
    EXPECT_EQ(ads.Showing(), Overlay::None);

    FetchRewarded();
    ads.ShowRewardedVideo();
    RunFor(1);
    events.clear();
    // The critical frame: the ad disappears on this key press, yet the game must not see the same
    // press, or one press would both skip the video and act in the game.
    driver.KeyDown(Key::Escape);
    EXPECT_EQ(ads.Showing(), Overlay::None) << "the back key skips the video";
    // The key has to be released first, because only a fresh press counts as a key down for the
    // check at the end.
    driver.KeyUp(Key::Escape);
    EXPECT_THAT(events, ElementsAre("rewardedClosed"));
    EXPECT_THAT(seen, IsEmpty()) << "the back key went to the video alone";
    // Exactly one entry shows that input returns to the game once the ad is gone, and that the
    // empty lists before were not due to a probe that never ran.
    driver.KeyDown(Key::Escape);
    EXPECT_EQ(seen.size(), 1u) << "with the video gone, the back key is the game's again";
}

TEST_F(ServiceAdTest, AVideoAskedForBeforeOneIsReadySaysSoOnAShortCard)
{
    struct Case {
        const char* locale;
        const char* text;
    };
    // The network is not started in this test, so no video has been fetched and the request finds
    // nothing to show.
    for (const Case& c : {Case{"en_US", "No video right now"}, Case{"zh_CN", "暂时没有视频"}}) {
        SCOPED_TRACE(c.locale);
        Application::SetLocaleOverride(c.locale);
        ads.ShowRewardedVideo();
        Frames(1);
        EXPECT_EQ(ads.NoVideoText(), c.text);
        // The card is a notice and not an ad: it does not count as showing, and the listener gets
        // a failure with no opening or closing events.
        EXPECT_EQ(ads.Showing(), Overlay::None);
        EXPECT_THAT(events, ElementsAre("rewardedShowFailed " + std::to_string(LocalAdNetwork::NothingLoadedError)));
        events.clear();
        // Waits until the card is gone, which also lets the next locale begin without the previous
        // text.
        RunFor(LocalAdNetwork::NoVideoSeconds);
        EXPECT_EQ(ads.NoVideoText(), "") << "the card goes by itself";
    }
}

} // namespace
} // namespace engine
