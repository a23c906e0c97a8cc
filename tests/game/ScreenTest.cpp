/*
 * Drives the game screen in a running scene and checks what the player sees: panels, labels, the
 * clock, coins, score and scene changes. The tests act either by clicking named buttons or by
 * calling the screen's own operations, and some compare the two, because they leave different
 * state behind. Time passes through Seconds or RunFrame, so a test waits for an animation or a
 * scene change before reading its result. Results are read from the screen object, from the saved
 * settings and from the fakes, which count ads shown and keep score reports and shares.
 */
#include <optional>

#include "engine/ui/RectTransform.h"
#include "game/services/GoogleAsset.h"
#include "tests/game/ScreenTestScene.h"

namespace game::tests {
namespace {

// Each test begins in the domino scene. A test that needs another one calls StartScene again, as
// the restart test does with number.
class ScreenTest : public GameSceneTest {
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        StartScene(domino);
    }

    static std::string Label(const engine::Ref<engine::UIText>& text) { return text->text; }
    // Reads x alone, so it stands for the whole scale only while panels are scaled evenly.
    static float Scale(const engine::Ref<engine::GameObject>& panel) { return panel->transform().localScale().x; }
};

// One finished game: the best score saved beforehand and the score reached, then the expected
// saved best, leaderboard report and coins.
struct GameoverCase {
    const char* name;
    // Empty means the key was never saved, which is not the same as a saved 0.
    std::optional<int> storedBest;
    int score;
    int best;
    // True only when the score beats the saved best; equalling it, or scoring 0 with nothing
    // saved, reports nothing.
    bool posted;
    // One coin for each full hundred points: 99 gives 0, 250 gives 2.
    int reward;
};

class GameoverTest : public ScreenTest, public ::testing::WithParamInterface<GameoverCase> {};

TEST_P(GameoverTest, RecordsTheBestScoreRewardsCoinsAndOpensThePanel)
{
    const GameoverCase& c = GetParam();
    if (c.storedBest)
        engine::Settings::SetInt(SavedKeys::keyBestscore, *c.storedBest);
    // Cleared first, so the 1 read below must have been written by the game over.
    engine::Settings::SetInt(SavedKeys::keyIsGameover, 0);
    GameOverWith(c.score);
    EXPECT_TRUE(Control().notTouch());
    EXPECT_EQ(engine::Settings::GetInt(SavedKeys::keyIsGameover, 0), 1);
    // A first game with no points must leave the key absent, not save a 0.
    EXPECT_EQ(engine::Settings::HasKey(SavedKeys::keyBestscore), c.storedBest || c.posted);
    EXPECT_EQ(engine::Settings::GetInt(SavedKeys::keyBestscore, 0), c.best);
    using Reports = std::vector<std::pair<int64_t, std::string>>;
    Reports expected;
    if (c.posted)
        expected.emplace_back(c.score, GoogleAsset::leaderboard_bestscore);
    // Comparing the whole list also fails on a second report or a wrong leaderboard id.
    EXPECT_EQ(games->reports, expected);
    EXPECT_EQ(Label(Screen().gameoverPanelScoreText), std::to_string(c.score));
    EXPECT_EQ(Label(Screen().gameoverPanelBestScoreText), std::to_string(c.best));
    EXPECT_EQ(Label(Screen().rewardCoinsText), std::to_string(c.reward));
    EXPECT_EQ(Coins(), 500 + c.reward);
    EXPECT_EQ(Label(Screen().totalCoinsNumText), "500") << "the total label waits for the next scene";
    EXPECT_TRUE(Screen().gameoverPanel->activeSelf());
    EXPECT_TRUE(Screen().uiState);
    EXPECT_FLOAT_EQ(Scale(Screen().gameoverPanel), 1.4f);
    EXPECT_EQ(ads->interstitialShows, 1);
}

// The rows sit on the edges of the rules: 99 and 100 around the first coin, 300 and 301 around a
// saved best of 300. Their names become part of the test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scores, GameoverTest,
                         ::testing::Values(GameoverCase{"FirstGameWithNoPoints", std::nullopt, 0, 0, false, 0},
                                           GameoverCase{"NinetyNine", std::nullopt, 99, 99, true, 0},
                                           GameoverCase{"Hundred", 5000, 100, 5000, false, 1},
                                           GameoverCase{"TwoHundredFifty", std::nullopt, 250, 250, true, 2},
                                           GameoverCase{"Large", 0, 12345, 12345, true, 123},
                                           GameoverCase{"EqualToTheBest", 300, 300, 300, false, 3},
                                           GameoverCase{"OnePointMore", 300, 301, 301, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, TheClockStepsDownAndIsFullAgainAfterItsLastStep)
{
    std::vector<float> fills;
    for (int i = 0; i < 9; ++i) {
        Screen().SetOneTime();
        fills.push_back(Screen().timeClock->fillAmount);
    }
    // The eighth step gives a full clock instead of 0 and the ninth starts down again. Eighths are
    // exact in binary, so plain equality is enough.
    EXPECT_EQ(fills, (std::vector<float>{7 / 8.f, 6 / 8.f, 5 / 8.f, 4 / 8.f, 3 / 8.f, 2 / 8.f, 1 / 8.f, 1.f, 7 / 8.f}));
}

// uiState is shared, not counted per panel: with store and pause both open, closing the store
// clears it while pause is still up.
TEST_F(ScreenTest, OneFlagForAllPanels)
{
    UIManager& ui = Screen();
    ui.ShowPanelScaleBack(*ui.storePanel);
    ui.ShowPanelScaleBack(*ui.pausePanel);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Scale(ui.storePanel), 1.4f);
    ui.ClosePanel(*ui.storePanel);
    EXPECT_FALSE(ui.uiState) << "closing any panel clears the flag";
    EXPECT_TRUE(ui.pausePanel->activeSelf());
}

TEST_F(ScreenTest, APanelClosedWithItsShrinkComesBackAtScaleZeroThroughAPlainShow)
{
    UIManager& ui = Screen();
    ui.ShowPanelScale(*ui.storePanel);
    Seconds(0.3);
    ui.ClosePanelScale(*ui.storePanel);
    EXPECT_FALSE(ui.storePanel->activeSelf()) << "hidden at once";
    // The shrink carries on after the panel is hidden; this wait lets it reach zero before the
    // plain show, which does not touch the scale.
    Seconds(0.3);
    ui.ShowPanel(*ui.storePanel);
    EXPECT_EQ(Scale(ui.storePanel), 0.f);
    ui.ShowPanelScale(*ui.storePanel);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(Scale(ui.storePanel), 1.4f);
}

TEST_F(ScreenTest, TheWatchAdButtonClosesItsPanelThroughThePanelOperations)
{
    UIManager& ui = Screen();
    ui.ShowPanelScaleBack(*ui.poorCoinpanel);
    Seconds(0.3);
    Click("ShowRewardAd");
    EXPECT_FALSE(ui.poorCoinpanel->activeSelf());
    EXPECT_FALSE(ui.uiState) << "the button closes the panel, so the piece answers again";
    EXPECT_EQ(ads->rewardShows, 1);

    // Opening the panel again sets the flag, so the direct call below can be seen to leave it set,
    // unlike the click above.
    ui.ShowPanelScaleBack(*ui.poorCoinpanel);
    ui.ShowRewardAd();
    EXPECT_FALSE(ui.poorCoinpanel->activeSelf());
    EXPECT_TRUE(ui.uiState) << "the operation's own plain hide leaves the flag";
    EXPECT_EQ(ads->rewardShows, 2);
}

// The store lists what coins buy at the prices of the game in play, and its video earns coins the way the
// not-enough-coins panel's does.
TEST_F(ScreenTest, TheStoreShowsTodaysPricesAndItsVideoEarnsCoins)
{
    UIManager& ui = Screen();
    SetPrices(400, 200);
    Click("ShowStore");
    Seconds(0.3);
    std::vector<std::string> amounts;
    // Labels in hidden panels are skipped; the expected list also relies on the order in which
    // FindAll returns the rest.
    for (engine::UIText* text : runtime->scene().FindAll<engine::UIText>())
        if (text->gameObject().name == "Amount" && text->gameObject().activeInHierarchy())
            amounts.push_back(text->text);
    EXPECT_EQ(amounts, (std::vector<std::string>{"400", "200", "+1", "+50"})) << "exchange, destroy, earned";
    Click("ShowRewardAd");
    EXPECT_FALSE(ui.storePanel->activeSelf());
    EXPECT_FALSE(ui.uiState) << "the store is closed through the panel operations";
    EXPECT_EQ(ads->rewardShows, 1);
}

TEST_F(ScreenTest, PauseOpensAndClosesWithItsButtons)
{
    Click("ShowPause");
    Seconds(0.3);
    EXPECT_TRUE(Screen().pausePanel->activeSelf());
    EXPECT_TRUE(Screen().uiState);
    Click("Close:pausePanel");
    EXPECT_FALSE(Screen().pausePanel->activeSelf());
    EXPECT_FALSE(Screen().uiState);
    Click("ShowHelpPanel");
    EXPECT_TRUE(Screen().helpPanel->activeSelf());
    EXPECT_FALSE(Screen().uiState) << "help opens with a plain show";
    Click("Close:helpPanel");
    Click("ShowHelpPanel");
    EXPECT_FLOAT_EQ(Scale(Screen().helpPanel), 1.4f) << "a plain show keeps the scale it is made at, the panels' open one";
}

TEST_F(ScreenTest, TheGameOverPanelTakesThePausePanelsPlace)
{
    DropOntoAFullColumn();
    // Pause is opened before the game over arrives, so the wait below has to replace a panel that
    // is already open.
    Click("ShowPause");
    Seconds(3);
    EXPECT_FALSE(Screen().pausePanel->activeSelf());
    Click("ShowPause");
    Seconds(0.3);
    EXPECT_FALSE(Screen().pausePanel->activeSelf()) << "nothing to pause once the game is over";
    int restarts = 0;
    // The pause and game-over panels both have a button of this name, so only clickable ones are
    // counted.
    for (engine::UIButton* button : runtime->scene().FindAll<engine::UIButton>())
        restarts += button->gameObject().name == "RestartGame" && button->IsClickable();
    EXPECT_EQ(restarts, 1) << "one RestartGame button on screen at a time";
    EXPECT_TRUE(Screen().uiState);
}

TEST_F(ScreenTest, ScoresAndCoinsAtTheTopOf32BitsStayThere)
{
    Screen().AddScore(INT32_MAX - 5);
    // The plain sum would pass the 32-bit maximum by 45; the score must stop there rather than
    // wrap to a negative number.
    Screen().AddScore(50);
    EXPECT_EQ(Screen().score, INT32_MAX);
    engine::Settings::SetInt(SavedKeys::CoinsNum, INT32_MAX - 10);
    Screen().RewardCoinsWhenAd(50);
    EXPECT_EQ(Coins(), INT32_MAX);
    EXPECT_EQ(Label(Screen().totalCoinsNumText), std::to_string(INT32_MAX));
    Screen().RewardCoinsGameover(Screen().score);
    EXPECT_EQ(Coins(), INT32_MAX);
}

TEST_F(ScreenTest, RestartStartsANewGameAndHomeKeepsTheResumeFlag)
{
    engine::Settings::SetInt(SavedKeys::keyIsGameover, 0);
    Screen().BackHome();
    // The scene change is complete only after a frame has run.
    runtime->RunFrame();
    EXPECT_EQ(runtime->scenes().ActiveIndex(), 0);
    // The fallback is the opposite of the expected value, so a missing key fails too; the restart
    // check below does the same with 0 and 1.
    EXPECT_EQ(engine::Settings::GetInt(SavedKeys::keyIsGameover, 1), 0);

    StartScene(number);
    Screen().AddScore(40);
    Click("ShowPause");
    Seconds(0.3);
    Click("RestartGame");
    runtime->RunFrame();
    EXPECT_EQ(runtime->scenes().ActiveIndex(), number);
    EXPECT_EQ(engine::Settings::GetInt(SavedKeys::keyIsGameover, 0), 1);
    EXPECT_EQ(Screen().score, 0);
    EXPECT_EQ(Label(Screen().scoreLabel), "0");
}

TEST_F(ScreenTest, EveryControlHasItsNameAndStaysOffTheBoard)
{
    UIManager& ui = Screen();
    for (const char* name : {"PickTools0", "PickTools1", "ShowPause", "ShowStore", "ShowHelpPanel"}) {
        engine::UIButton* button = FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        for (int x = 0; x < GameDate::width; ++x)
            for (int y = 0; y < GameDate::height + GameDate::blockWidth; ++y)
                EXPECT_FALSE(button->ScreenRect().Contains(CellPoint(x, y))) << name << " covers cell " << x << "," << y;
    }
    std::vector<std::pair<engine::Ref<engine::GameObject>, std::vector<std::string>>> panels{
        {ui.gameoverPanel, {"RestartGame", "BackHome", "Share", "ShowLeadship"}},
        {ui.pausePanel, {"Close:pausePanel", "BackSave", "BackHome", "RestartGame"}},
        {ui.storePanel, {"Close:storePanel"}},
        {ui.helpPanel, {"Close:helpPanel"}},
        {ui.poorCoinpanel, {"ShowRewardAd", "Close:poorCoinpanel"}}};
    // Panels are opened one at a time because names such as RestartGame and BackHome occur in two
    // of them.
    for (auto& [panel, buttons] : panels) {
        ui.ShowPanelScaleBack(*panel);
        Seconds(0.3);
        auto* backdrop = panel->GetComponent<engine::UIImage>();
        ASSERT_NE(backdrop, nullptr);
        // Help is a plain show over the game in play, so swipes on its card still reach the piece.
        EXPECT_EQ(backdrop->raycastTarget, panel != ui.helpPanel) << panel->name;
        engine::Rect rect = panel->GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_LE(rect.width, 720.f) << panel->name;
        for (const std::string& name : buttons) {
            engine::UIButton* button = FindButton(name);
            ASSERT_NE(button, nullptr) << panel->name << " lacks " << name;
            engine::Vector2 centre = button->ScreenRect().Center();
            // Only the centre must lie inside, so a button may overhang the panel's edge.
            EXPECT_TRUE(rect.Contains(centre)) << name << " lies outside " << panel->name;
        }
        ui.ClosePanel(*panel);
    }
    EXPECT_EQ(Tools().CoinsNotEnoughPanel, ui.poorCoinpanel);
}

TEST_F(ScreenTest, ShareSendsTheBestScoreAtTheEndOfTheFrame)
{
    engine::Settings::SetInt(SavedKeys::keyBestscore, 4321);
    Screen().ShowGameover();
    Seconds(0.3);
    Click("Share");
    ASSERT_EQ(sharing->shares.size(), 1u);
    // Searching back from position 0 can match only at the start, so the text must begin this way
    // and may continue freely.
    EXPECT_EQ(sharing->shares[0].text.rfind("I scored 4321 points in Mergefall! Can you beat me?", 0), 0u)
        << sharing->shares[0].text;
    EXPECT_EQ(sharing->shares[0].mime, "image/png");
    Click("ShowLeadship");
    EXPECT_EQ(games->leaderboardScreens, 1);
}

} // namespace
} // namespace game::tests
