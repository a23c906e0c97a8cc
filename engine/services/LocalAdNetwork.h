#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/ServiceQueue.h"

namespace engine {

class GameObject;
class UIText;

// The ad network of desktop and test runs: no account, no traffic, a stand-in ad on screen.
//
// Loading takes LoadSeconds of game time and then reports ready (or failed). A shown ad is a
// full-screen overlay ("AdOverlay") whose backdrop keeps every press from the game beneath; it
// counts down (interstitial 3 s, rewarded video 5 s) and stays until its `CloseAd` button is
// clicked. `CloseAd` works from the first moment: closing an interstitial early is allowed, and
// closing a rewarded video early skips it, so it earns no reward. The back key closes the ad the
// same way, and so does a scene load: no ad outlives its scene. A rewarded video watched to the
// end of its countdown fires rewardedVideoAdRewarded when it is closed, just before
// rewardedVideoAdClosed. Clicking the interstitial's card (`ClickAd`) fires interstitialAdClicked.
// A rewarded video asked for while none can show puts up a short card ("AdNoVideo", "No video right
// now" in the player's language) for NoVideoSeconds, so the press is never lost without a word.
//
// Requests need no Init (there is no account to check); Init starts fetching a rewarded video,
// as real networks do, and so does the close of every rewarded video. The stored setting
// "adsFail" = 1, read at each load and show, makes that load fail and that show fail.
// Every event reaches the listener at frame step 2, never inside the request that caused it.
class LocalAdNetwork : public AdNetwork {
public:
    // What is on screen.
    enum class Overlay { None, Interstitial, Rewarded };

    // Seconds of game time a load takes.
    static constexpr double LoadSeconds = 0.5;
    // Seconds an interstitial counts down.
    static constexpr double InterstitialSeconds = 3;
    // Seconds a rewarded video plays before it has earned its reward.
    static constexpr double RewardedSeconds = 5;
    // Seconds the "No video right now" card stays.
    static constexpr double NoVideoSeconds = 2;
    // The stored setting that makes loads and shows fail when it is 1.
    static constexpr const char* FailSetting = "adsFail";
    // Error codes of the failure events.
    static constexpr int FailSettingError = 1;
    static constexpr int NothingLoadedError = 2;
    static constexpr int AlreadyShowingError = 3;

    LocalAdNetwork() = default;
    // Takes its overlay off the screen: nothing may click a button of a network that is gone.
    ~LocalAdNetwork() override;

    // Notes the start in the log, without the key, and starts fetching a rewarded video.
    void Init(const std::string& appKey) override;
    // Replaces the event handlers.
    void SetListener(Listener listener) override;
    // Starts a fresh load; an interstitial that was ready is dropped until it completes.
    void LoadInterstitial() override;
    // True when a loaded interstitial waits to be shown.
    bool IsInterstitialReady() const override;
    // Puts the loaded interstitial on screen, or reports why it cannot.
    void ShowInterstitial() override;
    // Starts fetching a rewarded video unless one is available.
    void LoadRewardedVideo() override;
    // True when a rewarded video can be shown now.
    bool IsRewardedVideoAvailable() const override;
    // Puts the available rewarded video on screen, or reports why it cannot.
    void ShowRewardedVideo() override;
    bool IsShowingAd() const override;
    // Writes "local ad network: integration ok" to the log.
    void ValidateIntegration() override;

    // The ad on screen now.
    Overlay Showing() const;
    // "none", "interstitial" or "rewarded", as the state dump spells them.
    static std::string OverlayName(Overlay overlay);
    // Calls to Init so far.
    int InitCount() const { return inits; }
    // Interstitial loads requested so far.
    int InterstitialLoads() const { return interstitialLoads; }
    // Interstitials put on screen so far.
    int InterstitialShows() const { return interstitialShows; }
    // Rewarded videos put on screen so far.
    int RewardShows() const { return rewardShows; }
    // Rewarded events delivered so far.
    int RewardsGranted() const { return rewardsGranted; }
    // The text of the "No video right now" card while it is on screen, else empty.
    std::string NoVideoText() const;

private:
    enum class LoadState { Empty, Loading, Ready };

    void Open(Overlay kind);
    bool Tick(int current);
    void Close();
    void ShowNoVideoCard();
    void Emit(std::function<void()> event);

    Listener listener;
    LoadState interstitial = LoadState::Empty;
    int interstitialLoad = 0;
    bool rewardedAvailable = false;
    bool rewardedLoading = false;
    int rewardedLoad = 0;
    Overlay showing = Overlay::None;
    int show = 0;
    double showEnds = 0;
    bool watched = false;
    Ref<GameObject> overlay;
    Ref<UIText> countdown;
    Ref<GameObject> noVideoCard;
    int inits = 0;
    int interstitialLoads = 0;
    int interstitialShows = 0;
    int rewardShows = 0;
    int rewardsGranted = 0;
    ServiceQueue queue;
};

} // namespace engine
