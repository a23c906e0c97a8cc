#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// The ad network's side of the game: interstitials at game over, rewarded videos for coins; one per run of the app.
class IronAdManager : public engine::Component {
public:
    static engine::Ref<IronAdManager> instance;
    // The ad network application key.
    std::string appId = "85460dcd";

    // Keeps the first copy for the whole run; a later copy removes its own object.
    void Awake() override;
    // Initialises the ad client once, from the surviving copy.
    void Start() override;
    // Initialises the ad client with appId.
    void Init();
    // Asks the ad client to load an interstitial.
    void LoadInterstitial();
    // Asks the ad client to show the loaded interstitial.
    void ShowInterstitial();
    // Asks the ad client to show a rewarded video.
    void ShowReward();
    // Asks the ad client to check its integration.
    void Check();
    // The viewer earned a rewarded video's reward: 50 coins, if a game screen is up.
    void RewardedVideoAdRewardedEvent();
};

} // namespace game
