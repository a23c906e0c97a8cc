/*
 * Turns the game's events into what the screen shows and stores, and its buttons into scene loads,
 * panels, ads and sharing. Awake publishes the instance that the inherited panel operations use
 * for uiState, and Start binds the ads and begins listening to the table. From then on Heard is
 * the way in: merges raise the shown score, a new best and coins go to storage, and the game's end
 * opens the panel. Most references are tested before use, so a scene may leave out labels, panels,
 * the table or the ad manager.
 */
#include "game/screens/UIManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"
#include "game/board/ListenToGame.h"
#include "game/save/ResumeFlag.h"
#include "game/save/SavedKeys.h"
#include "game/save/StoredCoins.h"
#include "game/services/GoogleAsset.h"
#include "game/services/GooglePlayGameService.h"
#include "game/services/IronAdManager.h"
#include "game/services/ShareManager.h"
#include "game/sound/SoundNames.h"

namespace game {

engine::Ref<UIManager> UIManager::instance;

namespace {
constexpr int possibleAdChances = 5;
constexpr int titleScene = 0;

void Show(const engine::Ref<engine::UIText>& label, const std::string& text)
{
    if (label)
        label->text = text;
}


int StoredBestScore() { return engine::Settings::GetInt(SavedKeys::keyBestscore, 0); }

// The share texts around the best score, in the player's language.
std::string Term(const std::string& term) { return engine::Services::Texts().Get(term); }

// Coins and scores stay within 32 bits however large a saved or stored value is.
int SaturatingAdd(int a, int b)
{
    // Two ints always fit in a 64-bit sum, so the clamp sees the true value: 2147483647 + 8 is cut
    // back to 2147483647 instead of overflowing.
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
} // namespace

void UIManager::Awake()
{
    instance = this;
    presentTime = originalTime;
    ShowScore();
    Show(bestScoreLabel, strBestScore + std::to_string(StoredBestScore()));
    Show(totalCoinsNumText, std::to_string(StoredCoins::Coins()));
}

void UIManager::Start()
{
    SetAds();
    if (!table)
        return;
    ListenToGame(*table, *this);
}

void UIManager::Heard(const Event& event)
{
    switch (event.kind) {
    case EventKind::Merged:
        AddScore(event.value);
        break;
    case EventKind::CoinsChanged:
        // A tool's payment is the tools' to show; a finished game's coins go on its panel.
        if (event.chain == Event::gameEnd)
            RewardCoinsGameover(event.value);
        else if (event.chain == Event::video)
            Show(totalCoinsNumText, std::to_string(StoredCoins::Add(event.value)));
        break;
    case EventKind::NewBest:
        // ShowGameover reads the best score back from storage, so the panel shows a new best only
        // when this event is heard before GameOver.
        engine::Settings::SetInt(SavedKeys::keyBestscore, event.value);
        GooglePlayGameService::PostLeaderboard(event.value, GoogleAsset::leaderboard_bestscore, BestLog());
        break;
    case EventKind::GameOver:
        ResumeFlag::Set(engine::SceneManager::ActiveName(), false);
        ShowGameover();
        break;
    default:
        break;
    }
}

// Gives nothing unless both the table and its ranking are set and the board is the all-time one;
// PostLeaderboard then gets the score alone.
std::optional<engine::GamesService::GameLog> UIManager::BestLog() const
{
    // A day's game is posted at its end, better than the best or not.
    if (!table || !ranked || ranked->Board() != RankedGame::AllTime)
        return std::nullopt;
    return ranked->Log(table->Game());
}

void UIManager::SetAds()
{
    if (!IronAdManager::instance)
        return;
    IronAdManager::instance->LoadInterstitial();
    engine::Ref<IronAdManager> ads = IronAdManager::instance;
    // The callables hold a Ref and test it at each call, so they do nothing once the manager is
    // gone.
    showInterstitial = [ads] {
        if (ads)
            ads->ShowInterstitial();
    };
    showReward = [ads] {
        if (ads)
            ads->ShowReward();
    };
    engine::Ref<UIManager> self = this;
    // This replaces the callback of an earlier screen. The manager lives across scenes, so the
    // callback tests that this screen still exists before it passes the coins on.
    ads->rewarded = [self](int coins) {
        if (self)
            self->RewardCoinsWhenAd(coins);
    };
}

void UIManager::AddScore(int add)
{
    score = SaturatingAdd(score, add);
    ShowScore();
}

void UIManager::ShowScore() { Show(scoreLabel, strScore + std::to_string(score)); }

void UIManager::SetOneTime()
{
    // With originalTime 8 the steps run 8, 7, down to 1, and the next one, reaching 0, sets 8
    // again, so the clock is never drawn empty. The first step fills 7/8 = 0.875; without the
    // float casts the integer division would give 0.
    presentTime -= 1;
    if (presentTime <= 0)
        presentTime = originalTime;
    if (timeClock)
        timeClock->fillAmount = static_cast<float>(presentTime) / static_cast<float>(originalTime);
}

void UIManager::ShowGameover()
{
    Show(gameoverPanelScoreText, std::to_string(score));
    // The coins come from the last RewardCoinsGameover call and stay 0 when the game earned none.
    Show(rewardCoinsText, std::to_string(reward));
    Show(gameoverPanelBestScoreText, std::to_string(StoredBestScore()));
    // The game-over panel takes the pause panel's place: the two share their restart and home buttons.
    if (pausePanel)
        pausePanel->SetActive(false);
    // Opening through the panel operation sets uiState, which hiding the pause panel directly
    // leaves alone.
    if (gameoverPanel)
        ShowPanelScaleBack(*gameoverPanel);
    ShowIntersAds();
}

void UIManager::StoreGameover()
{
    ResumeFlag::Set(engine::SceneManager::ActiveName(), false);
    if (!table)
        return;
    table->TellNow(EventKind::NewBest);
    table->TellNow(EventKind::CoinsChanged);
}

void UIManager::RewardCoinsGameover(int earned)
{
    // Kept as well as shown, because ShowGameover writes the same label again from this field.
    reward = earned;
    StoredCoins::Add(earned);
    Show(rewardCoinsText, std::to_string(earned));
}

void UIManager::RewardCoinsWhenAd(int rewardNum)
{
    // Nothing is stored here: the video branch of Heard adds the coins and shows the total, so
    // adding them here too would count them twice.
    if (table)
        table->Apply(Intent::Reward(rewardNum));
}

void UIManager::ShowIntersAds()
{
    if (showInterstitial)
        showInterstitial();
}

void UIManager::ShowPossibleAds()
{
    if (engine::Random::Range(0, possibleAdChances) == 1)
        ShowIntersAds();
}

void UIManager::RestartGame()
{
    // Written before the load, so the flag is already in place when the scene of the same name
    // starts again.
    ResumeFlag::Set(engine::SceneManager::ActiveName(), false);
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveName());
}

void UIManager::BackHome() { engine::SceneManager::LoadScene(titleScene); }

void UIManager::BackSave()
{
    // A finished game has nothing to resume: its resume flag stays 1 and its last save stays as it was.
    if (table)
        table->LeaveWithSave();
    engine::SceneManager::LoadScene(titleScene);
}

void UIManager::ShowLeadship() { GooglePlayGameService::ShowLeaderboarUI(); }

void UIManager::Share()
{
    if (ShareManager::instance)
        ShareManager::instance->ShareScreenshotWithText(Term("shareTile") + std::to_string(StoredBestScore()) +
                                                        Term("shreTile2"));
}

void UIManager::ShowStore()
{
    if (storePanel)
        ShowPanelScaleBack(*storePanel);
}

void UIManager::ShowRewardAd()
{
    if (poorCoinpanel)
        poorCoinpanel->SetActive(false);
    if (showReward)
        showReward();
}

void UIManager::ShowHelpPanel()
{
    if (!helpPanel)
        return;
    // Shown directly, not through ShowPanel, so uiState stays as it was and piece control does not
    // wait for this panel.
    helpPanel->SetActive(true);
    engine::Audio::Play(sound::panel);
}

void UIManager::SetNotTouched()
{
    if (table)
        table->Hold();
}

void UIManager::NextHint() {}

} // namespace game
