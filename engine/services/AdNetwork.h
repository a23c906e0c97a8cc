#pragma once

#include <functional>
#include <string>

namespace engine {

// An ad network client: full-screen interstitials and rewarded videos. Requests return at once;
// their outcomes arrive as events, always on the main thread between frames (frame step 2).
class AdNetwork {
public:
    // The reward a rewarded video carries, as the network's placement describes it.
    struct Placement {
        std::string name;
        std::string rewardName;
        int rewardAmount = 0;
    };
    // Why a load or a show failed.
    struct Error {
        int code = 0;
        std::string description;
    };
    // One handler per event of the network; an empty handler ignores its event.
    struct Listener {
        std::function<void()> rewardedVideoAdOpened;
        std::function<void()> rewardedVideoAdClosed;
        std::function<void(bool available)> rewardedVideoAvailabilityChanged;
        std::function<void()> rewardedVideoAdStarted;
        std::function<void()> rewardedVideoAdEnded;
        std::function<void(const Placement& placement)> rewardedVideoAdRewarded;
        std::function<void(const Error& error)> rewardedVideoAdShowFailed;
        std::function<void()> interstitialAdReady;
        std::function<void(const Error& error)> interstitialAdLoadFailed;
        std::function<void()> interstitialAdShowSucceeded;
        std::function<void(const Error& error)> interstitialAdShowFailed;
        std::function<void()> interstitialAdClicked;
        std::function<void()> interstitialAdOpened;
        std::function<void()> interstitialAdClosed;
    };

    virtual ~AdNetwork() = default;

    // Starts the client with the app's key on the network; the key is never written to the log.
    virtual void Init(const std::string& appKey) = 0;
    // Replaces the event handlers; they stay until replaced again.
    virtual void SetListener(Listener listener) = 0;
    // Starts loading an interstitial; interstitialAdReady or interstitialAdLoadFailed follows.
    virtual void LoadInterstitial() = 0;
    // True when a loaded interstitial waits to be shown.
    virtual bool IsInterstitialReady() const = 0;
    // Shows the loaded interstitial; without one, interstitialAdShowFailed follows.
    virtual void ShowInterstitial() = 0;
    // Starts fetching a rewarded video; rewardedVideoAvailabilityChanged tells when that changes anything.
    virtual void LoadRewardedVideo() = 0;
    // True when a rewarded video can be shown now.
    virtual bool IsRewardedVideoAvailable() const = 0;
    // Shows a rewarded video; without one, rewardedVideoAdShowFailed follows.
    virtual void ShowRewardedVideo() = 0;
    // True while one of the network's ads covers the screen.
    virtual bool IsShowingAd() const = 0;
    // Runs the client's integration self-check, which reports to the log.
    virtual void ValidateIntegration() = 0;
};

} // namespace engine
