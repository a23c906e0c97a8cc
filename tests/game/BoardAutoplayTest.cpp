#include <algorithm>

#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/BoardInvariants.h"
#include "game/autoplay/BoardLookahead.h"
#include "game/automation/Autoplay.h"
#include "tests/game/BoardTestSupport.h"

namespace game::tests {
namespace {

class BoardAutoplayTest : public BoardTest {
public:
    // For the spoilers of the table below.
    using BoardTest::Map;
    using BoardTest::Place;

protected:
    void TearDown() override
    {
        AutoplayDriver::exitStatus = 0;
        BoardTest::TearDown();
    }

    // Runs frames until the app quits; false if it did not within the limit.
    bool RunToQuit(int limit)
    {
        for (int i = 0; i < limit && !runtime->HasQuit(); ++i)
            runtime->RunFrame();
        return runtime->HasQuit();
    }

    std::string LastLogStartingWith(const std::string& start)
    {
        std::string found;
        for (const auto& line : engine::Debug::Lines())
            if (line.starts_with(start))
                found = line;
        return found;
    }

    std::string Check() { return BoardInvariants::Check(runtime->scene(), Score()); }
};

TEST_F(BoardAutoplayTest, TheBoardChecksNameWhatIsWrong)
{
    struct Case {
        const char* name;
        void (*spoil)(BoardAutoplayTest&);
        const char* says;
    };
    const Case cases[] = {
        {"a sound board", [](BoardAutoplayTest&) {}, ""},
        {"a cell marked taken with nothing in it",
         [](BoardAutoplayTest& t) { t.Map().isEmpty[3][0] = false; }, "cell (3, 0) is marked taken but holds no live block"},
        {"a block over an empty cell", [](BoardAutoplayTest& t) { t.Place(4, 1, 2); },
         "the block in cell (4, 1) stands over an empty cell"},
        {"a block that takes itself for another cell", [](BoardAutoplayTest& t) { t.Map().BlockAt(0, 1)->yPos = 3; },
         "the block in cell (0, 1) takes itself for (0, 3)"},
        {"a block in two cells",
         [](BoardAutoplayTest& t) {
             t.Map().blocks[1][0] = t.Map().blocks[0][0];
             t.Map().isEmpty[1][0] = false;
         },
         "the block in cell (1, 0) takes itself for (0, 0)"},
        {"a piece block also in a cell",
         [](BoardAutoplayTest& t) {
             t.Map().blocks[2][0] = t.Map().presentBlockList.front();
             t.Map().isEmpty[2][0] = false;
             t.Map().presentBlockList.front()->SetPos(2, 0);
         },
         "is in 2 places"},
        {"a block left in a spawn row", [](BoardAutoplayTest& t) { t.Place(6, 8, 1); }, "the block in cell (6, 8) stands over"},
        {"a search list left over", [](BoardAutoplayTest& t) { t.Map().secondDropBlockList.push_back(t.Map().BlockAt(0, 0)); },
         "the search list still holds 1 blocks"},
        {"a score the merges did not earn", [](BoardAutoplayTest&) { UIManager::instance->AddScore(10); },
         "the score is 10 but the merges earned 0"},
        {"negative coins", [](BoardAutoplayTest&) { engine::Settings::SetInt(SavedKeys::CoinsNum, -1); },
         "the stored coins are -1"},
    };
    for (const Case& c : cases) {
        StartScene(GameMode::number);
        SetBoard({"1......", "2......"});
        int earned = Score();
        c.spoil(*this);
        std::string failure = BoardInvariants::Check(runtime->scene(), earned);
        if (std::string(c.says).empty()) {
            EXPECT_EQ(failure, "") << c.name;
        } else {
            EXPECT_NE(failure.find(c.says), std::string::npos) << c.name << ": " << failure;
        }
    }
}

TEST_F(BoardAutoplayTest, ABlockInASpawnRowIsSoundOnlyOnceTheGameIsOver)
{
    StartScene(GameMode::number);
    SetBoard({"a", "b", "a", "b", "a", "b", "a", "b", "a"});
    EXPECT_NE(Check().find("spawn cell (0, 8) is left there"), std::string::npos);
    GameDate::isGameover = true;
    EXPECT_EQ(Check(), "");
}

TEST_F(BoardAutoplayTest, TheLookaheadSettlesACopyAsTheBoardDoes)
{
    using Grid = BoardLookahead::Grid;
    auto board = [](const std::vector<std::string>& picture) {
        Grid grid;
        for (auto& column : grid)
            column.fill(-1);
        for (size_t r = 0; r < picture.size(); ++r)
            for (size_t x = 0; x < picture[r].size(); ++x)
                if (picture[r][x] != '.')
                    grid[x][picture.size() - 1 - r] = picture[r][x] - '0';
        return grid;
    };
    struct Case {
        const char* name;
        int target;
        int skins;
        std::vector<std::string> board;
        std::vector<BoardLookahead::PieceBlock> piece;
        int points;
        int merges;
        bool over;
        std::string bottom;
    };
    const Case cases[] = {
        {"number: a pair", 2, 0, {"3......"}, {{0, 8, 3}}, 30, 1, false, "4......"},
        {"number: a chain across", 2, 0, {"1......", "0......"}, {{1, 8, 0}}, 10, 2, false, ".2....."},
        {"domino: a pair stays", 3, 7, {"2......"}, {{1, 8, 2}}, 0, 0, false, "22....."},
        {"domino: the last skin leaves", 3, 7, {"6.6...."}, {{1, 8, 6}}, 120, 1, false, "......."},
        {"a full column ends the game", 2, 0,
         {"1", "2", "1", "2", "1", "2", "1", "2"}, {{0, 8, 3}}, 0, 0, true, "2......"},
    };
    for (const Case& c : cases) {
        BoardLookahead lookahead(c.target, c.skins);
        BoardLookahead::Outcome outcome = lookahead.Drop(board(c.board), c.piece);
        EXPECT_EQ(outcome.points, c.points) << c.name;
        EXPECT_EQ(outcome.merges, c.merges) << c.name;
        EXPECT_EQ(outcome.over, c.over) << c.name;
        std::string bottom;
        for (int x = 0; x < BoardLookahead::columns; ++x)
            bottom += outcome.board[x][0] < 0 ? '.' : static_cast<char>('0' + outcome.board[x][0]);
        EXPECT_EQ(bottom, c.bottom) << c.name;
        if (c.over) {
            EXPECT_LT(lookahead.Rate(outcome), -1e5) << c.name;
        }
    }
}

TEST_F(BoardAutoplayTest, AutoplayPlaysWholeGamesOfBothModesTheSameForTheSameSeed)
{
    for (GameMode mode : {GameMode::number, GameMode::domino}) {
        std::string summaries[2];
        for (auto& summary : summaries) {
            StartScene(mode, 21);
            StartAutoplay(21, 2);
            ASSERT_TRUE(RunToQuit(60 * 60 * 30)) << "two games did not end";
            EXPECT_EQ(AutoplayDriver::exitStatus, 0) << LastLogStartingWith("invariant failed");
            summary = LastLogStartingWith("autoplay: ");
            EXPECT_TRUE(summary.starts_with("autoplay: 2 games, ")) << summary;
            EXPECT_EQ(CountLog("gameover!"), 2);
        }
        EXPECT_EQ(summaries[0], summaries[1]);
    }
}

TEST_F(BoardAutoplayTest, AFailedCheckIsLoggedAndEndsTheRunWithStatusThree)
{
    StartScene(GameMode::number, 3);
    StartAutoplay(3, 0);
    // A cell that claims a block it does not hold, as a lost grid update would leave it.
    Map().isEmpty[5][0] = false;
    ASSERT_TRUE(RunToQuit(600));
    EXPECT_EQ(AutoplayDriver::exitStatus, AutoplayDriver::FailedStatus);
    EXPECT_EQ(AutoplayExitStatus(), 3);
    EXPECT_EQ(LastLogStartingWith("invariant failed"),
              "invariant failed: cell (5, 0) is marked taken but holds no live block");
}

} // namespace
} // namespace game::tests
