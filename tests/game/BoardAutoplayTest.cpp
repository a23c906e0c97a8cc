/*
 * Tests the self-playing run: the board check has to name each disagreement between the shown
 * board and the game, the lookahead has to play on a copy, and autoplayed games have to repeat for
 * the same seed. The board tests set up a known game and compare texts or board pictures. The
 * autoplay tests run frames until the app quits, then read the log and the static
 * AutoplayDriver::exitStatus, which is put back after each test.
 */
#include <algorithm>

#include "game/autoplay/AutoplayDriver.h"
#include "game/autoplay/BoardInvariants.h"
#include "game/autoplay/BoardLookahead.h"
#include "game/automation/Autoplay.h"
#include "game/tools/ToolManager.h"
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
        // The failed-check test leaves 3 here; without the reset, a later test in the same process
        // would start from that value.
        AutoplayDriver::exitStatus = 0;
        BoardTest::TearDown();
    }

    // Runs frames until the app quits; false if it did not within the limit.
    bool RunToQuit(int limit)
    {
        for (int i = 0; i < limit && !runtime->HasQuit(); ++i)
            runtime->RunFrame();
        // Asked again after the loop, so quitting in the very last allowed frame still counts.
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

    std::string Check() { return BoardInvariants::Check(Owner()); }
};

TEST_F(BoardAutoplayTest, TheBoardChecksNameWhatIsWrong)
{
    struct Case {
        const char* name;
        void (*spoil)(BoardAutoplayTest&);
        const char* says;
    };
    // The game has 2s in (0, 0) and (1, 0), and the piece is a 2 as well. Copying one 2 over
    // another leaves the shown value right, so the block's own position has to give it away.
    const Case cases[] = {
        {"a sound board", [](BoardAutoplayTest&) {}, ""},
        {"a cell showing nothing where the game has a block",
         [](BoardAutoplayTest& t) { t.Map().blocks[0][1] = nullptr; }, "cell (0, 1) shows no block where the game has one"},
        {"a cell showing a block the game does not have",
         [](BoardAutoplayTest& t) { t.Map().blocks[4][0] = t.Map().presentBlockList.front(); },
         "cell (4, 0) shows a block the game does not have"},
        {"a block showing another value", [](BoardAutoplayTest& t) { t.Map().BlockAt(0, 0)->colorIndex = 9; },
         "cell (0, 0) shows 9 where the game has 2"},
        {"a block over an empty cell", [](BoardAutoplayTest& t) { t.Place(4, 1, 2); },
         "the block in cell (4, 1) stands over an empty cell"},
        {"a block that takes itself for another cell", [](BoardAutoplayTest& t) { t.Map().BlockAt(0, 1)->yPos = 3; },
         "the block in cell (0, 1) takes itself for (0, 3)"},
        {"a block in two cells", [](BoardAutoplayTest& t) { t.Map().blocks[1][0] = t.Map().blocks[0][0]; },
         "the block in cell (1, 0) takes itself for (0, 0)"},
        {"a piece block also in a cell",
         [](BoardAutoplayTest& t) {
             // The piece block carries the 2 the game has in (0, 0), and SetPos makes its position
             // agree too. What remains to be noticed is that one block is in a cell and in the
             // piece at once.
             t.Map().blocks[0][0] = t.Map().presentBlockList.front();
             t.Map().presentBlockList.front()->SetPos(0, 0);
         },
         "places (cells and piece)"},
        {"a block left in a spawn row", [](BoardAutoplayTest& t) { t.Place(6, 8, 1); }, "the block in cell (6, 8) stands over"},
        {"a score the game did not make", [](BoardAutoplayTest&) { UIManager::instance->AddScore(10); },
         "the score shown is 10 but the game's is 0"},
        {"prices the game does not have", [](BoardAutoplayTest&) { ToolManager::instance->toolPrice[0] = 5; },
         "the prices shown are not the game's"},
        {"negative coins", [](BoardAutoplayTest&) { engine::Settings::SetInt(SavedKeys::CoinsNum, -1); },
         "the stored coins are -1"},
    };
    for (const Case& c : cases) {
        StartScene(GameMode::number);
        SetGame({"1......", "22....."}, 0, {2});
        c.spoil(*this);
        std::string failure = Check();
        // Searching for an empty text succeeds at position 0 of any string, so the sound board
        // needs an exact comparison; the others match on part of the message.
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
    // The column fills rows 0 to 8 with a and b in turn, so no equal blocks touch. Row 8 is where
    // a new piece stands: a leftover there is reported while the game goes on, and accepted once
    // the drop into this column has ended it.
    SetGame({"a", "b", "a", "b", "a", "b", "a", "b", "a"}, 0, {3});
    EXPECT_NE(Check().find("spawn cell (0, 8) is left there"), std::string::npos);
    Key(engine::Key::Left);
    Key(engine::Key::Down);
    Settle();
    ASSERT_TRUE(Control().isGameover());
    EXPECT_EQ(Check(), "");
}

TEST_F(BoardAutoplayTest, TheLookaheadPlaysTheMoveOnACopyOfTheGame)
{
    struct Case {
        const char* name;
        GameMode mode;
        std::vector<std::string> board;
        int column;
        int value;
        int points;
        int merges;
        bool over;
        std::string bottom;
    };
    // In the chain, the 0 dropped in column 1 merges with the 0 beside it into a 1, the 1 above
    // falls to (0, 0), and the two 1s become the 2 in column 1. In the last case eight blocks fill
    // rows 0 to 7, leaving the piece no room below the spawn rows.
    const Case cases[] = {
        {"number: a pair", GameMode::number, {"3......"}, 0, 3, 30, 1, false, "4......"},
        {"number: a chain across", GameMode::number, {"1......", "0......"}, 1, 0, 10, 2, false, ".2....."},
        {"domino: a pair stays", GameMode::domino, {"2......"}, 1, 2, 0, 0, false, "22....."},
        {"domino: the last skin leaves", GameMode::domino, {"6.6...."}, 1, 6, 120, 1, false, "......."},
        {"a full column ends the game", GameMode::number, {"1", "2", "1", "2", "1", "2", "1", "2"}, 0, 3, 0, 0, true,
         "2......"},
    };
    for (const Case& c : cases) {
        StartScene(c.mode);
        SetGame(c.board, 0, {c.value});
        const std::vector<std::string> before = GameRows();
        // A single piece starts in column 1 and the move is a shift from there, so column 0 is
        // passed as -1 and column 1 as 0.
        BoardLookahead::Outcome outcome = BoardLookahead::Drop(Game(), 0, c.column - 1);
        EXPECT_EQ(GameRows(), before) << c.name << ": the game itself is left as it was";
        EXPECT_EQ(outcome.points, c.points) << c.name;
        EXPECT_EQ(outcome.merges, c.merges) << c.name;
        EXPECT_EQ(outcome.over, c.over) << c.name;
        EXPECT_EQ(BoardPicture(outcome.board, 1).front(), c.bottom) << c.name;
        if (c.over) {
            EXPECT_LT(BoardLookahead::Rate(outcome), -1e5) << c.name;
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
    // A cell that shows a block the game does not have, as a lost update of the board view would leave it.
    Map().blocks[5][0] = Map().presentBlockList.front();
    ASSERT_TRUE(RunToQuit(600));
    EXPECT_EQ(AutoplayDriver::exitStatus, AutoplayDriver::FailedStatus);
    // Compared with the plain number as well as the constant, so a changed FailedStatus would show
    // up here.
    EXPECT_EQ(AutoplayExitStatus(), 3);
    EXPECT_EQ(LastLogStartingWith("invariant failed"),
              "invariant failed: cell (5, 0) shows a block the game does not have");
}

} // namespace
} // namespace game::tests
