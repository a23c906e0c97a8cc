#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/AdNetwork.h"

namespace game {

// The ad network's side of the game: interstitials at game over, rewarded videos for coins.
// One ad manager serves the whole run: the first copy survives scene loads, starts the ad client
// and hears its events; a copy brought by a later load removes its own object at once.
class IronAdManager : public engine::Component {
public:
    static engine::Ref<IronAdManager> instance;
    // The ad network application key, from the app settings; never written to the log or shown.
    std::string appId;
    // Where a rewarded video's coins go: the game screen up binds it with its ad requests; none on the title
    // screen.
    std::function<void(int coins)> rewarded;

    IronAdManager();

    // Keeps the first copy for the whole run and registers the 14 event handlers; a later copy removes its own object.
    void Awake() override;
    // Initialises the ad client (once per run: only the first copy reaches a scene start).
    void Start() override;
    // Initialises the ad client with appId.
    void Init();
    // Asks the ad client to load an interstitial.
    void LoadInterstitial();
    // Asks the ad client to show the loaded interstitial, whether or not one is ready.
    void ShowInterstitial();
    // Asks the ad client to show a rewarded video, whatever it last said about availability.
    void ShowReward();
    // Asks the ad client to run its integration self-check.
    void Check();

    // The ad client's events, in the order they are registered. Only the reward does anything:
    // failed loads and shows are ignored, with no retry and nothing said to the player.
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    // The viewer earned the reward: 50 coins if a game screen is up (rewarded), else nothing (it is not kept).
    void RewardedVideoAdRewardedEvent(const engine::AdNetwork::Placement& placement);
    void RewardedVideoAdShowFailedEvent(const engine::AdNetwork::Error& error);
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const engine::AdNetwork::Error& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const engine::AdNetwork::Error& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();

private:
    void RegisterHandlers();
};

} // namespace game
