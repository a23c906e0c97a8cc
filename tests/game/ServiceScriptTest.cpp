// The services as a player meets them in the game binary: a rewarded video watched to its end
// or closed early, ads set to fail, the leaderboard post and the interstitial of a game over,
// and the share from the game-over panel and from the title.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/Json.h"
#include "tests/game/ScriptRunTest.h"

namespace game::tests {
namespace {

using engine::Json;

constexpr int title = 0;
constexpr int domino = 1;
constexpr int columns = 7;
// TopBlock walks x from 0 to 6 and y from 0 to 10, so these two numbers have to match the board in
// the dump.
constexpr int rows = 11;

// The highest block of the first column that has one, as "x y".
std::optional<std::string> TopBlock(const Json& game)
{
    // A negative cell is empty. The test y-- > 0 compares before it decrements, so the body sees y
    // from 10 down to 0 and the unsigned index never wraps inside it. With column 0 empty and
    // blocks at y 0 and 1 in column 1, the result is "1 1".
    for (size_t x = 0; x < columns; ++x)
        for (size_t y = rows; y-- > 0;)
            if (game["board"][x][y].AsInt() >= 0)
                return std::to_string(x) + " " + std::to_string(y);
    // An empty board gives no cell, so the caller has to test the result before using it.
    return std::nullopt;
}

class ServiceScriptTest : public ScriptRunTest {};

// Coins short for the destroy tool (price 100): the panel's video, then whatever follows.
const std::vector<std::string> watchForCoins = {"wait 0.6", "click PickTools1", "wait 1", "click ShowRewardAd"};

TEST_F(ServiceScriptTest, VideoWatchedToTheEndPaysForTheToolThatWasShort)
{
    // This run only finds a cell that holds a block, to give the second run something to destroy.
    std::vector<Json> first = Run(domino, {"wait 0.2", "swipe down", "wait 2", "dump"});
    ASSERT_EQ(first.size(), 1u);
    const std::optional<std::string> target = TopBlock(first[0]["game"]);
    ASSERT_TRUE(target) << "the dropped piece lies on the board";

    std::vector<std::string> script = watchForCoins;
    // The five seconds let the video reach its end, which is what earns the coins; the early close
    // in the next test comes after two. The dump before the wait catches the video while it is
    // still showing.
    for (const char* line : {"dump", "wait 5", "click CloseAd", "frames 1", "dump", "click PickTools1"})
        script.push_back(line);
    // The tool is picked again after the video, and this tap then uses it on the block found by
    // the first run.
    script.push_back("tapcell " + *target);
    script.push_back("wait 2");
    script.push_back("dump");
    // The player starts with 50 coins, 50 short of the price of 100. The video pays 50, so the
    // second dump shows 100; the destroy takes 100, so the third shows 0.
    std::vector<Json> run = Run(domino, script, "--setting CoinsNum=50");
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[0]["services"]["adShowing"].AsString(), "rewarded");
    EXPECT_EQ(run[0]["settings"]["CoinsNum"].AsInt(), 50);
    const Json& paid = run[1];
    EXPECT_EQ(paid["services"]["adShowing"].AsString(), "none");
    EXPECT_EQ(paid["services"]["rewardShows"].AsInt(), 1);
    EXPECT_EQ(paid["services"]["rewardsGranted"].AsInt(), 1);
    EXPECT_EQ(paid["settings"]["CoinsNum"].AsInt(), 100);
    // The label is checked beside the stored number, because the payment has to reach the screen
    // as well as the settings.
    EXPECT_EQ(paid["game"]["labels"]["totalCoinsNumText"].AsString(), "100");
    EXPECT_EQ(run[2]["settings"]["CoinsNum"].AsInt(), 0) << "the coins of the video paid for the destroy";
}

TEST_F(ServiceScriptTest, VideoClosedEarlyOrSetToFailPaysNothing)
{
    struct Case {
        const char* what;
        std::string settings;
        std::vector<std::string> then;
        const char* showing;
        int rewardShows;
    };
    // Neither case pays, but they differ on the way. The video closed early did open and counts as
    // one show; the failing one never opens, so its count stays 0 and its script has no CloseAd.
    const Case cases[] = {
        {"closed two seconds in", "", {"wait 2", "dump", "click CloseAd", "frames 1", "dump"}, "rewarded", 1},
        {"ads set to fail", "--setting adsFail=1", {"wait 2", "dump", "frames 1", "dump"}, "none", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what an earlier case saved, so that each case begins with nothing but the
        // settings on its own command line.
        std::filesystem::remove_all(Data());
        std::vector<std::string> script = watchForCoins;
        script.insert(script.end(), c.then.begin(), c.then.end());
        std::vector<Json> run = Run(domino, script, "--setting CoinsNum=50 " + c.settings);
        ASSERT_EQ(run.size(), 2u);
        EXPECT_EQ(run[0]["services"]["adShowing"].AsString(), c.showing);
        const Json& after = run[1];
        EXPECT_EQ(after["services"]["adShowing"].AsString(), "none");
        EXPECT_EQ(after["services"]["rewardShows"].AsInt(), c.rewardShows);
        EXPECT_EQ(after["services"]["rewardsGranted"].AsInt(), 0);
        EXPECT_EQ(after["settings"]["CoinsNum"].AsInt(), 50);
    }
}

TEST_F(ServiceScriptTest, GameOverPostsTheScoreShowsTheInterstitialAndSharesItsScreenshot)
{
    std::vector<std::string> script = PlayToGameOver();
    // The first dump has to come before CloseAd to catch the interstitial over the panel. The ad
    // is then closed before the script clicks the Share button.
    for (const char* line : {"dump", "click CloseAd", "click Share", "frames 1", "dump"})
        script.push_back(line);
    std::vector<Json> run = Run(domino, script);
    ASSERT_EQ(run.size(), 2u);
    const Json& over = run[0];
    ASSERT_TRUE(over["game"]["isGameover"].AsBool()) << "rising rows fill the board";
    // The score is read from the game's part of the dump and then looked for in the leaderboard
    // and the share text, so the test assumes no fixed number.
    const int64_t score = over["game"]["score"].AsInt();
    ASSERT_GT(score, 0);
    const Json& services = over["services"];
    EXPECT_TRUE(services["signedIn"].AsBool());
    ASSERT_EQ(services["leaderboard"].Size(), 1u);
    EXPECT_EQ(services["leaderboard"][0]["score"].AsInt(), score);
    EXPECT_EQ(services["leaderboard"][0]["id"].AsString().size(), 18u);
    EXPECT_TRUE(over["game"]["panels"]["gameoverPanel"].AsBool());
    EXPECT_EQ(services["adShowing"].AsString(), "interstitial") << "over the open game-over panel";
    EXPECT_EQ(services["interstitialShows"].AsInt(), 1);

    const Json& share = run[1]["services"]["lastShare"];
    ASSERT_FALSE(share.IsNull());
    // Looks for the number alone, so the check does not depend on the wording around it.
    EXPECT_NE(share["text"].AsString().find(std::to_string(score)), std::string::npos) << share["text"].AsString();
    EXPECT_NE(share["text"].AsString().find("\n https://"), std::string::npos);
    EXPECT_EQ(share["file"].AsString(), (Data() / "screenshot.png").string());
    EXPECT_TRUE(std::filesystem::exists(share["file"].AsString())) << "the settle cycle captured the final board";
    EXPECT_EQ(share["subject"].AsString(), "game");
    EXPECT_EQ(share["mime"].AsString(), "image/png");
}

TEST_F(ServiceScriptTest, TitleSharesTheTextEvenWithoutAScreenshot)
{
    // The best score is set to 0 because the title's text is built from it, which puts the "0"
    // looked for below into the share.
    std::vector<Json> run = Run(title, {"wait 0.2", "dump", "click Share", "frames 1", "dump"}, "--setting keyBestscore=0");
    ASSERT_EQ(run.size(), 2u);
    EXPECT_TRUE(run[0]["services"]["lastShare"].IsNull());
    const Json& share = run[1]["services"]["lastShare"];
    ASSERT_FALSE(share.IsNull());
    EXPECT_NE(share["text"].AsString().find("0"), std::string::npos);
    // The path is filled in although no file is there: this run finishes no game, so nothing has
    // captured a board.
    EXPECT_EQ(share["file"].AsString(), (Data() / "screenshot.png").string());
    EXPECT_FALSE(std::filesystem::exists(share["file"].AsString()));
}

} // namespace
} // namespace game::tests
