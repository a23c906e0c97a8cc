// Taps and keys that belong to the screen, not to the piece: closing a panel, pressing a panel's
// button, the ad card and the games service's screens over the board, and the back key over them.
// Each case runs the game binary on a script, as a player's session would.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/automation/Json.h"
#include "tests/game/ScriptRunTest.h"

namespace game::tests {
namespace {

using engine::Json;

constexpr int title = 0;
constexpr int domino = 1;
constexpr size_t columns = 7;
constexpr size_t rows = 11;

// The piece in play and the board, as the player sees them.
std::string PieceAndBoard(const Json& game)
{
    std::string text = "piece";
    for (size_t n = 0; n < game["piece"]["blocks"].Size(); ++n) {
        const Json& block = game["piece"]["blocks"][n];
        text += " (" + std::to_string(block["x"].AsInt()) + "," + std::to_string(block["y"].AsInt()) + ")";
    }
    text += " board";
    for (size_t x = 0; x < columns; ++x)
        for (size_t y = 0; y < rows; ++y)
            if (game["board"][x][y].AsInt() >= 0)
                text += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    return text;
}

class ScreenTapScenarioTest : public ScriptRunTest {};

// A press the piece does not own, then its release: the piece must stand as it stood before.
struct LeakCase {
    const char* name;
    const char* settings;
    std::vector<std::string> before;  // brings the screen to the case
    std::vector<std::string> act;     // the press and release that must not reach the piece
};

const std::vector<LeakCase> leakCases = {
    {"closing the store (top right) does not drop", "", {"click ShowStore", "wait 0.5"}, {"click Close:storePanel"}},
    {"closing pause does not move", "", {"click ShowPause", "wait 0.5"}, {"click Close:pausePanel"}},
    {"closing not-enough-coins does not turn", "--setting CoinsNum=0", {"click PickTools1", "wait 0.5"},
     {"click Close:poorCoinpanel"}},
    {"the watch button does not turn", "--setting CoinsNum=0", {"wait 1", "click PickTools1", "wait 0.5"},
     {"click ShowRewardAd"}},
    {"closing the ad card does not turn", "--setting CoinsNum=0",
     {"wait 1", "click PickTools1", "wait 0.5", "click ShowRewardAd", "wait 1"}, {"click CloseAd"}},
    {"a press made while the board settled is not a swipe", "", {"swipe down", "frames 2", "press 360 640", "wait 3"},
     {"release 360 400"}},
};

TEST_F(ScreenTapScenarioTest, PressesThePieceDoesNotOwnLeaveItAlone)
{
    for (const LeakCase& row : leakCases) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(Data());
        std::vector<std::string> script = {"wait 0.2"};
        script.insert(script.end(), row.before.begin(), row.before.end());
        script.push_back("dump");
        script.insert(script.end(), row.act.begin(), row.act.end());
        script.push_back("wait 1");
        script.push_back("dump");
        std::vector<Json> run = Run(domino, script, row.settings);
        ASSERT_EQ(run.size(), 2u);
        EXPECT_EQ(PieceAndBoard(run[1]["game"]), PieceAndBoard(run[0]["game"]));
        EXPECT_FALSE(run[1]["game"]["piece"]["blocks"].Size() == 0) << "the piece is still in play";
    }
}

// The help panel is a plain show and the tutorial's pictures are drawings: swipes under them play.
TEST_F(ScreenTapScenarioTest, SwipesUnderHelpAndTheTutorialStillPlay)
{
    std::vector<Json> help =
        Run(domino, {"wait 0.2", "click ShowHelpPanel", "dump", "press 360 640", "release 360 400", "wait 0.5", "dump"});
    ASSERT_EQ(help.size(), 2u);
    EXPECT_TRUE(help[0]["game"]["panels"]["helpPanel"].AsBool());
    EXPECT_EQ(help[1]["game"]["piece"]["blocks"].Size(), 0u) << "the swipe down dropped the piece";

    ScriptRunTest::Outcome tutorial =
        RunScript(domino, {"wait 1", "dump", "swipe right", "dump"}, "--setting tutrial=0");
    ASSERT_EQ(tutorial.status, 0) << ReadFile(ErrorFile());
    ASSERT_EQ(tutorial.dumps.size(), 2u);
    EXPECT_TRUE(tutorial.dumps[0]["game"]["tutorial"]["shown"].AsBool());
    EXPECT_EQ(tutorial.dumps[1]["game"]["piece"]["blocks"][0]["x"].AsInt(),
              tutorial.dumps[0]["game"]["piece"]["blocks"][0]["x"].AsInt() + 1);
}

// With the video on screen, neither keys nor swipes reach the piece beneath it.
TEST_F(ScreenTapScenarioTest, NothingReachesTheBoardUnderTheVideo)
{
    std::vector<Json> run = Run(domino,
                                {"wait 1", "click PickTools1", "wait 0.5", "click ShowRewardAd", "wait 0.5", "dump",
                                 "key Right", "key Down", "key Space", "swipe down", "swipe right", "wait 1", "dump"},
                                "--setting CoinsNum=0");
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0]["services"]["adShowing"].AsString(), "rewarded");
    EXPECT_EQ(run[1]["services"]["adShowing"].AsString(), "rewarded");
    EXPECT_EQ(PieceAndBoard(run[1]["game"]), PieceAndBoard(run[0]["game"]));
}

// The back key over a video closes it as skipping would and does nothing else: the game goes on, the
// video pays nothing, and the next video shows.
TEST_F(ScreenTapScenarioTest, BackKeyDuringAVideoSkipsItAndStaysInTheGame)
{
    std::vector<Json> run = Run(domino,
                                {"wait 1", "click PickTools1", "wait 0.5", "click ShowRewardAd", "wait 1", "dump",
                                 "key Escape", "frames 2", "dump", "click PickTools1", "wait 1", "click ShowRewardAd",
                                 "wait 0.5", "dump"},
                                "--setting CoinsNum=0");
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[0]["services"]["adShowing"].AsString(), "rewarded");
    const Json& skipped = run[1];
    EXPECT_EQ(skipped["scene"]["index"].AsInt(), domino) << "the back key stayed in the game";
    EXPECT_EQ(skipped["services"]["adShowing"].AsString(), "none");
    EXPECT_EQ(skipped["services"]["rewardsGranted"].AsInt(), 0);
    EXPECT_EQ(skipped["settings"]["CoinsNum"].AsInt(), 0);
    EXPECT_FALSE(skipped["game"]["piece"]["blocks"].Size() == 0);
    EXPECT_EQ(run[2]["services"]["adShowing"].AsString(), "rewarded") << "the next video is not refused";
    EXPECT_EQ(run[2]["services"]["rewardShows"].AsInt(), 2);
}

// A video watched to its end and then closed with the back key pays, as its close button would.
TEST_F(ScreenTapScenarioTest, BackKeyAfterAWatchedVideoPays)
{
    std::vector<Json> run = Run(domino,
                                {"wait 1", "click PickTools1", "wait 0.5", "click ShowRewardAd", "wait 5.5",
                                 "key Escape", "frames 2", "dump"},
                                "--setting CoinsNum=0");
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0]["scene"]["index"].AsInt(), domino);
    EXPECT_EQ(run[0]["services"]["adShowing"].AsString(), "none");
    EXPECT_EQ(run[0]["services"]["rewardsGranted"].AsInt(), 1);
    EXPECT_EQ(run[0]["settings"]["CoinsNum"].AsInt(), 50);
}

// The back key over a games-service screen closes that screen and nothing else: the title does not quit.
TEST_F(ScreenTapScenarioTest, BackKeyOverAServiceScreenOnlyClosesIt)
{
    ScriptRunTest::Outcome onTitle =
        RunScript(title, {"wait 0.5", "click ShowLeadership", "wait 0.2", "dump", "key Escape", "frames 2", "dump"},
                  "--setting tutrial=1");
    ASSERT_EQ(onTitle.status, 0) << ReadFile(ErrorFile());
    ASSERT_EQ(onTitle.dumps.size(), 2u);
    ASSERT_TRUE(onTitle.written[1]) << "the back key did not quit the app";
    EXPECT_EQ(onTitle.dumps[0]["services"]["serviceShowing"].AsString(), "leaderboards");
    EXPECT_EQ(onTitle.dumps[1]["services"]["serviceShowing"].AsString(), "none");
    EXPECT_EQ(onTitle.dumps[1]["scene"]["index"].AsInt(), title);
}

// The watch button pressed before the client has a video: the panel closes, and the client says why nothing
// plays on a short card rather than doing nothing visible.
TEST_F(ScreenTapScenarioTest, TheWatchButtonWithNoVideoYetSaysSo)
{
    std::vector<Json> run = Run(domino, {"click PickTools1", "wait 0.3", "click ShowRewardAd", "dump", "wait 2.5", "dump"},
                                "--setting CoinsNum=0");
    ASSERT_EQ(run.size(), 2u);
    EXPECT_FALSE(run[0]["game"]["panels"]["poorCoinpanel"].AsBool());
    EXPECT_EQ(run[0]["services"]["adShowing"].AsString(), "none");
    EXPECT_EQ(run[0]["services"]["adNotice"].AsString(), "No video right now");
    EXPECT_EQ(run[1]["services"]["adNotice"].AsString(), "") << "the card goes by itself";
}

// The dump lists the buttons a click reaches, not those under the ad card or under another panel.
TEST_F(ScreenTapScenarioTest, TheDumpListsOnlyTheButtonsAClickReaches)
{
    std::vector<Json> run = Run(domino,
                                {"wait 1", "click PickTools1", "wait 0.5", "click ShowRewardAd", "wait 0.5", "dump",
                                 "click CloseAd", "click ShowHelpPanel", "click ShowStore", "wait 0.5", "dump"},
                                "--setting CoinsNum=0");
    ASSERT_EQ(run.size(), 2u);
    std::vector<std::string> underTheAd;
    for (size_t n = 0; n < run[0]["buttons"].Size(); ++n)
        underTheAd.push_back(run[0]["buttons"][n].AsString());
    EXPECT_EQ(underTheAd, (std::vector<std::string>{"CloseAd"}));
    std::vector<std::string> panels;
    for (size_t n = 0; n < run[1]["buttons"].Size(); ++n)
        panels.push_back(run[1]["buttons"][n].AsString());
    EXPECT_NE(std::find(panels.begin(), panels.end(), "Close:storePanel"), panels.end());
    EXPECT_EQ(std::find(panels.begin(), panels.end(), "Close:helpPanel"), panels.end()) << "the store covers it";
}

// A panel opened over another stands in front of it, whole: a tap reaches its buttons, not those of the panel
// beneath where it covers them. The store is opened from the top bar while paused.
TEST_F(ScreenTapScenarioTest, APanelOpenedOverAnotherStandsInFrontOfIt)
{
    struct Case {
        const char* what;
        std::vector<std::string> open;
        std::vector<std::string> reached;
        std::vector<std::string> covered;
    };
    const std::vector<Case> cases = {
        {"the store over the pause panel", {"click ShowPause", "wait 0.5", "click ShowStore", "wait 0.5"},
         {"Close:storePanel", "ShowRewardAd"}, {"Close:pausePanel", "BackSave", "BackHome", "RestartGame"}},
        {"the pause panel over the store", {"click ShowStore", "wait 0.5", "click ShowPause", "wait 0.5"},
         {"Close:pausePanel", "BackSave", "BackHome", "RestartGame"}, {}},
        {"the settings over the pause panel", {"click ShowPause", "wait 0.5", "click ShowSettings", "wait 0.5"},
         {"Close:settingsPanel", "ToggleSound", "ToggleMusic"},
         {"ShowSettings", "Close:pausePanel", "BackSave", "BackHome", "RestartGame"}},
        {"the store again, closed and opened over the pause panel",
         {"click ShowPause", "wait 0.5", "click ShowStore", "wait 0.5", "click Close:storePanel", "wait 0.5",
          "click ShowStore", "wait 0.5"},
         {"Close:storePanel", "ShowRewardAd"}, {"BackSave", "BackHome", "RestartGame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> script = c.open;
        script.push_back("dump");
        std::vector<Json> run = Run(domino, script);
        ASSERT_EQ(run.size(), 1u);
        std::vector<std::string> buttons;
        for (size_t n = 0; n < run[0]["buttons"].Size(); ++n)
            buttons.push_back(run[0]["buttons"][n].AsString());
        for (const std::string& name : c.reached)
            EXPECT_NE(std::find(buttons.begin(), buttons.end(), name), buttons.end()) << name << " is not reached";
        for (const std::string& name : c.covered)
            EXPECT_EQ(std::find(buttons.begin(), buttons.end(), name), buttons.end()) << name << " shows through";
    }
}

} // namespace
} // namespace game::tests
