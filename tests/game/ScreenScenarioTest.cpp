// The game binary played through the screen: tools, coins, the not-enough-coins panel, leaving with
// save, a restart of the app that resumes the same board, a game over and the new game after it. Each
// run is a separate process on one data directory, as a player's sessions are.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/automation/Json.h"
#include "tests/game/ScriptRunTest.h"

namespace game::tests {
namespace {

constexpr int columns = 7;
constexpr int rows = 11;
constexpr int domino = 1;

using Board = std::vector<std::vector<int>>;

Board BoardOf(const engine::Json& game)
{
    Board board(columns, std::vector<int>(rows, -1));
    for (size_t x = 0; x < columns; ++x)
        for (size_t y = 0; y < rows; ++y)
            board[x][y] = static_cast<int>(game["board"][x][y].AsInt());
    return board;
}

std::vector<int> Prices(const engine::Json& game)
{
    return {static_cast<int>(game["toolPrice"][0].AsInt()), static_cast<int>(game["toolPrice"][1].AsInt())};
}

std::string Label(const engine::Json& game, const char* name) { return game["labels"][name].AsString(); }

bool Shown(const engine::Json& game, const char* panel) { return game["panels"][panel].AsBool(); }

// The highest block of the first column that has one.
std::optional<std::pair<int, int>> TopBlock(const Board& board)
{
    for (int x = 0; x < columns; ++x)
        for (int y = rows - 1; y >= 0; --y)
            if (board[static_cast<size_t>(x)][static_cast<size_t>(y)] >= 0)
                return std::pair{x, y};
    return std::nullopt;
}

// Two occupied cells of different values, if the board has them.
std::optional<std::pair<std::pair<int, int>, std::pair<int, int>>> TwoDifferentBlocks(const Board& board)
{
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < rows; ++y)
            if (board[static_cast<size_t>(x)][static_cast<size_t>(y)] >= 0)
                cells.emplace_back(x, y);
    auto value = [&board](std::pair<int, int> c) { return board[static_cast<size_t>(c.first)][static_cast<size_t>(c.second)]; };
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j)
            if (value(cells[i]) != value(cells[j]))
                return std::pair{cells[i], cells[j]};
    return std::nullopt;
}

std::string Cell(std::pair<int, int> c) { return std::to_string(c.first) + " " + std::to_string(c.second); }

// Runs of the game in the domino scene on the shared data directory: a script, then the dumps it wrote.
class ScreenScenarioTest : public ScriptRunTest {
protected:
    std::vector<engine::Json> Run(const std::vector<std::string>& script, const std::string& settings = "")
    {
        return ScriptRunTest::Run(domino, script, settings);
    }

    std::string SaveFile() const { return ReadFile(Data() / "Domino.xml"); }
};

TEST_F(ScreenScenarioTest, ToolsCoinsSaveResumeAndGameOver)
{
    // A first session drops three pieces and quits, which keeps the game for the next one.
    std::vector<engine::Json> first = Run({"wait 0.2", "swipe down", "wait 2", "swipe left", "swipe down", "wait 2",
                                           "swipe right", "swipe right", "swipe down", "wait 2", "dump"},
                                          "--setting CoinsNum=250");
    ASSERT_EQ(first.size(), 1u);
    const engine::Json& start = first[0]["game"];
    EXPECT_EQ(Prices(start), (std::vector<int>{100, 100}));
    EXPECT_EQ(Label(start, "totalCoinsNumText"), "250");
    EXPECT_EQ(start["toolClass"].AsString(), "none");
    Board board = BoardOf(start);
    std::optional<std::pair<int, int>> top = TopBlock(board);
    ASSERT_TRUE(top) << "the dropped pieces are on the board";

    // Destroy the top block of a column: nothing falls, and the destroy tool is paid once it has settled.
    std::vector<engine::Json> destroy =
        Run({"wait 0.2", "click PickTools1", "dump", "tapcell " + Cell(*top), "dump", "wait 1.5", "dump"});
    ASSERT_EQ(destroy.size(), 3u);
    const engine::Json& picked = destroy[0]["game"];
    EXPECT_EQ(BoardOf(picked), board) << "the quit kept the board";
    EXPECT_EQ(picked["toolClass"].AsString(), "DestroyBlock");
    EXPECT_TRUE(picked["notTouch"].AsBool());
    EXPECT_EQ(destroy[1]["game"]["board"][static_cast<size_t>(top->first)][static_cast<size_t>(top->second)].AsInt(), -1);
    EXPECT_EQ(Label(destroy[1]["game"], "totalCoinsNumText"), "250") << "paid only after the settle";
    const engine::Json& destroyed = destroy[2]["game"];
    board[static_cast<size_t>(top->first)][static_cast<size_t>(top->second)] = -1;
    EXPECT_EQ(BoardOf(destroyed), board);
    EXPECT_EQ(Prices(destroyed), (std::vector<int>{100, 200}));
    EXPECT_EQ(Label(destroyed, "textDelNum"), "200");
    EXPECT_EQ(Label(destroyed, "totalCoinsNumText"), "150");
    EXPECT_EQ(destroy[2]["settings"]["CoinsNum"].AsInt(), 150);
    EXPECT_EQ(destroyed["toolClass"].AsString(), "none");
    EXPECT_FALSE(destroyed["notTouch"].AsBool());

    // Exchange two blocks of different values: they trade cells unless the swap makes a group.
    auto pair = TwoDifferentBlocks(board);
    ASSERT_TRUE(pair) << "three pieces give two values";
    std::vector<engine::Json> exchange =
        Run({"wait 0.2", "click PickTools0", "tapcell " + Cell(pair->first), "tapcell " + Cell(pair->second), "wait 3", "dump"});
    ASSERT_EQ(exchange.size(), 1u);
    const engine::Json& exchanged = exchange[0]["game"];
    Board swapped = board;
    std::swap(swapped[static_cast<size_t>(pair->first.first)][static_cast<size_t>(pair->first.second)],
              swapped[static_cast<size_t>(pair->second.first)][static_cast<size_t>(pair->second.second)]);
    if (exchanged["score"].AsInt() == start["score"].AsInt()) {
        EXPECT_EQ(BoardOf(exchanged), swapped);
    }
    EXPECT_EQ(Prices(exchanged), (std::vector<int>{200, 200})) << "the quit kept the destroy price";
    EXPECT_EQ(Label(exchanged, "textExchangeNum"), "200");
    EXPECT_EQ(Label(exchanged, "totalCoinsNumText"), "50");
    board = BoardOf(exchanged);

    // 50 coins buy no tool at 200: the panel offers a video, whose button closes the panel first.
    // The video's 50 coins count at once; then pause, save and leave for the title.
    std::vector<engine::Json> poor = Run({"wait 0.2", "click PickTools1", "wait 0.5", "dump", "click ShowRewardAd", "dump",
                                          "wait 5.5", "click CloseAd", "wait 0.2", "dump", "click ShowPause", "wait 0.5",
                                          "dump", "click BackSave", "wait 0.2", "dump"});
    ASSERT_EQ(poor.size(), 5u);
    const engine::Json& panel = poor[0]["game"];
    EXPECT_TRUE(Shown(panel, "CoinsNotEnoughPanel"));
    EXPECT_TRUE(Shown(panel, "poorCoinpanel"));
    EXPECT_TRUE(panel["uiState"].AsBool());
    EXPECT_EQ(panel["toolClass"].AsString(), "none");
    EXPECT_FALSE(Shown(poor[1]["game"], "poorCoinpanel"));
    EXPECT_FALSE(poor[1]["game"]["uiState"].AsBool());
    EXPECT_EQ(poor[1]["services"]["adShowing"].AsString(), "rewarded");
    EXPECT_EQ(Label(poor[2]["game"], "totalCoinsNumText"), "100");
    EXPECT_EQ(poor[2]["settings"]["CoinsNum"].AsInt(), 100);
    EXPECT_TRUE(Shown(poor[3]["game"], "pausePanel"));
    EXPECT_EQ(poor[4]["scene"]["index"].AsInt(), 0) << "BackSave leaves for the title";
    EXPECT_EQ(poor[4]["settings"]["keyIsGameover"].AsInt(), 0);
    const int score = static_cast<int>(poor[3]["game"]["score"].AsInt());
    const std::string savedWithBackSave = SaveFile();

    // The app starts again: the same board, score and prices. Rising rows push the blocks into the
    // spawn rows, and the settle after the next drop ends the game.
    std::vector<std::string> play{"wait 0.2", "dump"};
    for (int lift = 0; lift < 8; ++lift) {
        play.push_back("liftrow");
        play.push_back("wait 1.5");
    }
    for (int drop = 0; drop < 3; ++drop) {
        play.push_back("swipe down");
        play.push_back("wait 2");
    }
    play.push_back("dump");
    std::vector<engine::Json> resumed = Run(play);
    ASSERT_EQ(resumed.size(), 2u);
    const engine::Json& again = resumed[0]["game"];
    EXPECT_EQ(BoardOf(again), board);
    EXPECT_EQ(again["score"].AsInt(), score);
    EXPECT_EQ(Prices(again), (std::vector<int>{200, 200}));
    EXPECT_EQ(Label(again, "textExchangeNum"), "200");
    EXPECT_EQ(Label(again, "textDelNum"), "200");
    const engine::Json& over = resumed[1]["game"];
    ASSERT_TRUE(over["isGameover"].AsBool()) << "eight rising rows fill the board";
    const int finalScore = static_cast<int>(over["score"].AsInt());
    EXPECT_TRUE(Shown(over, "gameoverPanel"));
    EXPECT_FALSE(Shown(over, "pausePanel"));
    EXPECT_EQ(Label(over, "gameoverPanelScoreText"), std::to_string(finalScore));
    EXPECT_EQ(Label(over, "gameoverPanelBestScoreText"), std::to_string(finalScore)) << "the first game sets the best";
    EXPECT_EQ(Label(over, "rewardCoinsText"), std::to_string(finalScore / 100));
    EXPECT_EQ(resumed[1]["settings"]["CoinsNum"].AsInt(), 100 + finalScore / 100);
    EXPECT_EQ(resumed[1]["settings"]["keyIsGameover"].AsInt(), 1);
    EXPECT_EQ(SaveFile(), savedWithBackSave) << "the quit after the game over wrote nothing";

    // Quitting a finished game keeps nothing to resume: the next visit is a new game.
    std::vector<engine::Json> fresh = Run({"wait 0.2", "dump"});
    ASSERT_EQ(fresh.size(), 1u);
    const engine::Json& next = fresh[0]["game"];
    EXPECT_EQ(BoardOf(next), Board(columns, std::vector<int>(rows, -1)));
    EXPECT_EQ(next["score"].AsInt(), 0);
    EXPECT_EQ(Prices(next), (std::vector<int>{100, 100}));
    EXPECT_EQ(Label(next, "bestScoreLabel"), std::to_string(finalScore));
    EXPECT_FALSE(next["isGameover"].AsBool());
}

} // namespace
} // namespace game::tests
