#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/board/Event.h"
#include "game/board/GameTable.h"
#include "game/screens/UIComonScript.h"
#include "game/services/AdCallbacks.h"
#include "game/services/RankedGame.h"

namespace game {

// The in-game screen: score, best score, coins, the clock, the game-over sequence, the panels
// and the screen buttons (restart, home, save and leave, leaderboard, share, store, help, ads). It shows
// what the game holds and hears the game's events as the turns are shown: each merge's points, the coins,
// a new best, the game's end.
class UIManager : public UIComonScript {
public:
    static engine::Ref<UIManager> instance;

    engine::Ref<engine::GameObject> gameoverPanel;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> storePanel;
    engine::Ref<engine::GameObject> helpPanel;
    engine::Ref<engine::GameObject> poorCoinpanel;
    engine::Ref<engine::UIImage> timeClock;
    engine::Ref<engine::UIText> scoreLabel;
    engine::Ref<engine::UIText> bestScoreLabel;
    engine::Ref<engine::UIText> totalCoinsNumText;
    engine::Ref<engine::UIText> gameoverPanelScoreText;
    engine::Ref<engine::UIText> gameoverPanelBestScoreText;
    engine::Ref<engine::UIText> rewardCoinsText;
    // A panel opened through the panel operations is up; piece control waits while it is.
    bool uiState = false;
    std::string strScore;
    std::string strBestScore;
    // The score as shown: the game's, counted up merge by merge as the turns are shown.
    int score = 0;
    int originalTime = 8;
    int presentTime = 8;
    std::string strBestScoreForLeadship = "infinitemode";
    ShowInterstitial showInterstitial;
    ShowReward showReward;
    // The scene's game, handed over when the scene is built, and how the games service ranks it.
    std::shared_ptr<GameTable> table;
    std::shared_ptr<RankedGame> ranked;

    // Publishes the screen and shows the score, the stored best score and the coins.
    void Awake() override;
    // Binds the ad requests (SetAds) and hears the game's events.
    void Start() override;
    // Asks the ad manager, when there is one, for an interstitial and binds both ad callables to it.
    void SetAds();
    // Adds points to the score and refreshes the score label.
    void AddScore(int add);
    // Moves the clock one step on; after its last step it is full again.
    void SetOneTime();
    // Runs the game-over sequence: the final score, the coins won and the best score on the game-over panel,
    // which opens, and the interstitial.
    void ShowGameover();
    // What the finished game stores, once, also when a save made while its last turn plays comes first: the
    // resume flag 1, a better best score (posted to the leaderboard), the coins it earned.
    void StoreGameover();
    // Adds the coins a finished game earned to the stored total and shows them on the game-over panel.
    void RewardCoinsGameover(int reward);
    // A rewarded video's coins for the player: the game adds them, and the new total is shown.
    void RewardCoinsWhenAd(int rewardNum);
    // Shows an interstitial ad.
    void ShowIntersAds();
    // Shows an interstitial ad one time in five.
    void ShowPossibleAds();
    // Starts a new game in this scene.
    void RestartGame();
    // Goes back to the title scene without saving.
    void BackHome();
    // Saves the game for a later resume and goes back to the title scene; a finished game is not saved.
    void BackSave();
    // Opens the leaderboard screen.
    void ShowLeadship();
    // Shares the last screenshot with the best score.
    void Share();
    // Opens the coin store.
    void ShowStore();
    // Hides the not-enough-coins panel and shows a rewarded video.
    void ShowRewardAd();
    // Shows the help panel.
    void ShowHelpPanel();
    // Stops piece control until the next piece or the end of a tool use.
    void SetNotTouched();
    // Does nothing; a hint button may call it.
    void NextHint();

    // Hears an event of the scene's game as its turn is shown.
    void Heard(const Event& event);

private:
    void ShowScore();
    // The log a new best posts: the game's, when it is one of the all-time board.
    std::optional<engine::GamesService::GameLog> BestLog() const;

    // The coins the finished game earned, for its panel.
    int reward = 0;
};

} // namespace game
