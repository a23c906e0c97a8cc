#include "game/services/IronAdManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/screens/UIManager.h"

namespace game {

engine::Ref<IronAdManager> IronAdManager::instance;

namespace {
constexpr int rewardCoins = 50;
} // namespace

void IronAdManager::Awake()
{
    if (instance) {
        DestroyImmediate(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void IronAdManager::Start() { Init(); }

void IronAdManager::Init() { engine::Debug::Log("ads: init " + appId); }

void IronAdManager::LoadInterstitial() { engine::Debug::Log("ads: load interstitial"); }

void IronAdManager::ShowInterstitial() { engine::Debug::Log("ads: show interstitial"); }

void IronAdManager::ShowReward() { engine::Debug::Log("ads: show rewarded video"); }

void IronAdManager::Check() { engine::Debug::Log("ads: integration check"); }

void IronAdManager::RewardedVideoAdRewardedEvent()
{
    if (UIManager::instance)
        UIManager::instance->RewardCoinsWhenAd(rewardCoins);
}

} // namespace game
