/*
 * Connects the game to the ad network client. Awake keeps one manager for the run and registers
 * its handlers, and Start then initialises the client with the app key, so the listener is in
 * place before the network starts. Requests to load or show ads go straight to the client, and its
 * events come back through the handlers. Only the reward event has an effect: it passes a fixed
 * number of coins to the rewarded callback.
 */
#include "game/services/IronAdManager.h"

#include "engine/core/GameObject.h"
#include "engine/services/AppSettings.h"
#include "engine/services/Services.h"
#include "game/services/RunWideInstance.h"

namespace game {

engine::Ref<IronAdManager> IronAdManager::instance;

namespace {
constexpr int rewardCoins = 50;
constexpr const char* appKeySetting = "adAppKey";

engine::AdNetwork& Client() { return engine::Services::Ads(); }

// A handler that reaches the manager only while it lives: the client keeps its handlers for the whole run.
template <class... Args>
std::function<void(Args...)> Handler(engine::Ref<IronAdManager> manager, void (IronAdManager::*event)(Args...))
{
    // Args follows the event's own signature: empty for the opened event, bool for the
    // availability change, a const reference for a placement or an error. One template therefore
    // fits every listener field.
    return [manager, event](Args... args) {
        if (manager)
            ((*manager).*event)(args...);
    };
}
} // namespace

// The key is read at construction, so it is there when Start calls Init.
IronAdManager::IronAdManager() : appId(engine::AppSettings::Get(appKeySetting)) {}

void IronAdManager::Awake()
{
    // Only the copy that becomes the run-wide instance registers. A later copy doing so would
    // replace the listener with handlers tied to an object that is about to go.
    if (BecomeRunWideInstance(instance, *this))
        RegisterHandlers();
}

void IronAdManager::RegisterHandlers()
{
    engine::Ref<IronAdManager> self = this;
    engine::AdNetwork::Listener listener;
    listener.rewardedVideoAdOpened = Handler(self, &IronAdManager::RewardedVideoAdOpenedEvent);
    listener.rewardedVideoAdClosed = Handler(self, &IronAdManager::RewardedVideoAdClosedEvent);
    listener.rewardedVideoAvailabilityChanged = Handler(self, &IronAdManager::RewardedVideoAvailabilityChangedEvent);
    listener.rewardedVideoAdStarted = Handler(self, &IronAdManager::RewardedVideoAdStartedEvent);
    listener.rewardedVideoAdEnded = Handler(self, &IronAdManager::RewardedVideoAdEndedEvent);
    listener.rewardedVideoAdRewarded = Handler(self, &IronAdManager::RewardedVideoAdRewardedEvent);
    listener.rewardedVideoAdShowFailed = Handler(self, &IronAdManager::RewardedVideoAdShowFailedEvent);
    listener.interstitialAdReady = Handler(self, &IronAdManager::InterstitialAdReadyEvent);
    listener.interstitialAdLoadFailed = Handler(self, &IronAdManager::InterstitialAdLoadFailedEvent);
    listener.interstitialAdShowSucceeded = Handler(self, &IronAdManager::InterstitialAdShowSucceededEvent);
    listener.interstitialAdShowFailed = Handler(self, &IronAdManager::InterstitialAdShowFailedEvent);
    listener.interstitialAdClicked = Handler(self, &IronAdManager::InterstitialAdClickedEvent);
    listener.interstitialAdOpened = Handler(self, &IronAdManager::InterstitialAdOpenedEvent);
    listener.interstitialAdClosed = Handler(self, &IronAdManager::InterstitialAdClosedEvent);
    // The listener is filled completely first and handed over in one call, so the client gets all
    // its handlers together.
    Client().SetListener(std::move(listener));
}

void IronAdManager::Start() { Init(); }

void IronAdManager::Init() { Client().Init(appId); }

void IronAdManager::LoadInterstitial() { Client().LoadInterstitial(); }

void IronAdManager::ShowInterstitial() { Client().ShowInterstitial(); }

void IronAdManager::ShowReward() { Client().ShowRewardedVideo(); }

void IronAdManager::Check() { Client().ValidateIntegration(); }

// The empty event methods are still registered; code added to one of them runs without a change to
// RegisterHandlers.
void IronAdManager::RewardedVideoAdOpenedEvent() {}

void IronAdManager::RewardedVideoAdClosedEvent() {}

void IronAdManager::RewardedVideoAvailabilityChangedEvent(bool /*available*/) {}

void IronAdManager::RewardedVideoAdStartedEvent() {}

void IronAdManager::RewardedVideoAdEndedEvent() {}

// Coins depend on this event alone: a video that merely starts, ends or closes pays nothing. Each
// call pays 50, and without a callback the reward is dropped, not kept for later.
void IronAdManager::RewardedVideoAdRewardedEvent(const engine::AdNetwork::Placement& /*placement*/)
{
    // Every reward is worth the same, whatever the placement says.
    if (rewarded)
        rewarded(rewardCoins);
}

void IronAdManager::RewardedVideoAdShowFailedEvent(const engine::AdNetwork::Error& /*error*/) {}

void IronAdManager::InterstitialAdReadyEvent() {}

void IronAdManager::InterstitialAdLoadFailedEvent(const engine::AdNetwork::Error& /*error*/) {}

void IronAdManager::InterstitialAdShowSucceededEvent() {}

void IronAdManager::InterstitialAdShowFailedEvent(const engine::AdNetwork::Error& /*error*/) {}

void IronAdManager::InterstitialAdClickedEvent() {}

void IronAdManager::InterstitialAdOpenedEvent() {}

void IronAdManager::InterstitialAdClosedEvent() {}

} // namespace game
