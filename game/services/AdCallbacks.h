#pragma once

#include <functional>

namespace game {

// Shows an interstitial ad; bound by the game screen to the ad manager.
using ShowInterstitial = std::function<void()>;
// Shows a rewarded video; bound by the game screen to the ad manager.
using ShowReward = std::function<void()>;

} // namespace game
