// The rules of the classic game: spawning and entering the well, locking, clearing rows, the
// quickening fall, and refused moves and turns.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/ClassicTestSupport.h"

namespace game::tests {
namespace {

using Rows = std::vector<std::pair<int, std::string>>;

// Piece table entries used below.
constexpr int Square = 0;
constexpr int FlatBar = 12;     // box row 1, columns 0 to 3
constexpr int StandingBar = 13; // box column 2, rows 0 to 3
constexpr int TLastState = 19;

// Rows count from 0 at the top of the well to 15 at the floor. curCellRow and curCellCol give the
// top left corner of the piece's box, not of its blocks, so a box may stand at a negative row or
// column while its blocks are inside. The table tests set up blocks and a piece, then force one
// fall step or key press.
class ClassicRulesTest : public ClassicTest {
protected:
    void SetUp() override
    {
        // The seed has to come before StartGame, because starting draws the first two pieces.
        engine::Random::Seed(11);
        StartGame();
        game->fDeltaTime = 0;
    }
    // A running game with an empty well, as after Start, for the next case of a table.
    void Reset()
    {
        // The current and next piece stay as they were, so a case must call Place afterwards.
        for (auto& row : game->aTable)
            row.assign(UTetris::cCol, 0);
        game->score = 0;
        game->lineCount = 0;
        game->curSpeed = game->fCurSpeed = 1.0f;
        game->fDeltaTime = 0;
        game->bGameOver = false;
    }
    void FillRows(const Rows& rows)
    {
        for (const auto& [r, cells] : rows)
            Fill(r, cells);
    }
    // Every row of the well, to compare with a few expected rows and all others empty.
    std::vector<std::string> WellWith(const Rows& rows) const
    {
        // Starting from an empty well makes the comparison strict: a stray block in a row the case
        // does not name fails it too.
        std::vector<std::string> well(UTetris::cRow, std::string(UTetris::cCol, '0'));
        for (const auto& [r, cells] : rows)
            well[static_cast<size_t>(r)] = cells;
        return well;
    }
    std::vector<std::string> Well() const
    {
        std::vector<std::string> well;
        for (int r = 0; r < UTetris::cRow; ++r)
            well.push_back(Row(r));
        return well;
    }
    // Blocks of the current piece that the screen shows in the well (next piece excluded).
    int ShownPieceBlocks()
    {
        // This counts each box marked "1" left of x 375 without asking whose it is, so use it with
        // no locked blocks in the well.
        int shown = 0;
        for (const auto& e : NextLayout())
            if (e.kind == engine::Gui::Element::Kind::Box && e.text == "1" && e.topLeftRect.x < 375) {
                EXPECT_GE(e.topLeftRect.y, UTetris::cTop) << "a block drawn above the well";
                ++shown;
            }
        return shown;
    }
};

TEST_F(ClassicRulesTest, StartPutsTheFirstDrawnPieceAboveTheWellAndDrawsTheNextOne)
{
    // The first start of an object draws twice (seeded 11 in SetUp): the first piece, then the next.
    engine::Random::Seed(11);
    // Reseeding replays the sequence that SetUp gave the game. These calls must keep the bounds
    // and order of the game's own draws; an extra draw at the start would shift both values.
    const int first = engine::Random::Range(0, 28);
    const int second = engine::Random::Range(0, 28);
    EXPECT_EQ(game->curCellID, first);
    EXPECT_EQ(game->nextCellID, second);
    EXPECT_EQ(game->curCell, &game->aCells[static_cast<size_t>(first)]);
    EXPECT_EQ(game->nextCell, &game->aCells[static_cast<size_t>(second)]);
    EXPECT_EQ(game->curCellCol, 3);
    EXPECT_EQ(game->curCellRow, -4);
    EXPECT_FALSE(game->bGameOver);
    EXPECT_EQ(Well(), WellWith({}));
}

TEST_F(ClassicRulesTest, PieceEntersTheWellRowByRow)
{
    Place(StandingBar, 3, -4);
    // The bar fills all four box rows. At row -4 its blocks stand in rows -4 to -1 and none shows,
    // at row -3 the lowest reaches row 0, and from row 0 on all four show.
    const int expectedShown[] = {0, 1, 2, 3, 4, 4};
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE("row " + std::to_string(game->curCellRow));
        EXPECT_EQ(game->curCellRow, -4 + step);
        EXPECT_EQ(ShownPieceBlocks(), expectedShown[step]);
        FallNow();
    }
}

TEST_F(ClassicRulesTest, RowsFallOncePerIntervalAndALongFrameMovesOneRow)
{
    Place(StandingBar, 3, -4);
    // 59 frames are 0.983 s and 61 are 1.017 s, which keeps both checks clear of rounding at
    // exactly 60 frames.
    driver.Frames(59);
    EXPECT_EQ(game->curCellRow, -4) << "a second of 1.0 has not passed yet";
    driver.Frames(2);
    EXPECT_EQ(game->curCellRow, -3);

    game->fDeltaTime = 0;
    runtime.SetFrameTime(5.0);
    // 5 s gathered less one interval of 1.0 leaves 4.0. That still exceeds an interval, so the
    // short frame further down drops another row at once.
    driver.Frames(1);
    EXPECT_EQ(game->curCellRow, -2) << "one row however long the frame";
    EXPECT_NEAR(game->fDeltaTime, 4.0f, 1e-5f) << "the rest of the frame carries over";
    runtime.SetFrameTime(1.0 / 60);
    driver.Frames(1);
    EXPECT_EQ(game->curCellRow, -1);
}

struct LockCase {
    const char* name;
    int id, col, row;
    Rows before;
    bool gameOver;
    Rows after;        // the whole well afterwards: these rows, the others empty
    bool nextPieceCame;
};

TEST_F(ClassicRulesTest, LockWritesThePieceOrEndsTheGame)
{
    // The square's blocks take box rows 1 and 2, columns 1 and 2. At row -1 they fit in rows 0 and
    // 1, but a box above the well ends the game: the piece is written and the next one comes, yet
    // full rows stay uncleared. At row -2 a block lies in row -1, so nothing is written and no
    // piece is drawn.
    const LockCase cases[] = {
        {"inside the well", Square, 3, 12, {{15, "0000110000"}}, false,
         {{13, "0000110000"}, {14, "0000110000"}, {15, "0000110000"}}, true},
        {"box top above the well, blocks inside", Square, 3, -1, {{2, "0000110000"}}, true,
         {{0, "0000110000"}, {1, "0000110000"}, {2, "0000110000"}}, true},
        {"box top above the well clears nothing", Square, 3, -1,
         {{0, "1111001111"}, {1, "1111001111"}, {2, "0000110000"}}, true,
         {{0, "1111111111"}, {1, "1111111111"}, {2, "0000110000"}}, true},
        {"top block above the well", Square, 3, -2, {{1, "0000110000"}}, true, {{1, "0000110000"}}, false},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        FillRows(c.before);
        Place(c.id, c.col, c.row);
        const int oldNext = game->nextCellID;
        // The first seeding peeks at the coming draw, and the second rewinds the generator so that
        // the lock draws the same value. Nothing else may draw before FallNow.
        engine::Random::Seed(99);
        const int drawn = engine::Random::Range(0, 28);
        engine::Random::Seed(99);

        FallNow();

        EXPECT_EQ(game->bGameOver, c.gameOver);
        EXPECT_EQ(Well(), WellWith(c.after));
        EXPECT_EQ(game->score, 0);
        EXPECT_EQ(game->lineCount, 0);
        if (c.nextPieceCame) {
            EXPECT_EQ(game->curCellID, oldNext);
            EXPECT_EQ(game->curCellCol, 3);
            EXPECT_EQ(game->curCellRow, -4);
            EXPECT_EQ(game->nextCellID, drawn);
        } else {
            EXPECT_EQ(game->curCellID, c.id) << "the piece stays where it is";
            EXPECT_EQ(game->curCellRow, c.row);
            EXPECT_EQ(game->nextCellID, oldNext);
        }
        // Over means over: no more falling.
        const int row = game->curCellRow;
        if (c.gameOver) {
            FallNow();
            EXPECT_EQ(game->curCellRow, row);
        }
    }
}

struct ClearCase {
    const char* name;
    Rows before; // besides the standing bar in column 9, rows 12 to 15, and a marker in row 11
    int score, lines;
    Rows after;
};

TEST_F(ClassicRulesTest, FullRowsClearScoreTheSquareAndTheRowsAboveCloseUp)
{
    const std::string almost = "1111111110";
    const std::string marker = "1100000000";
    const std::string bar = "0000000001";
    // Box column 2 at column 7 puts the bar in column 9, which completes each row lacking only its
    // last cell. In the last case rows 13 and 15 go: row 14, still open at column 0, drops one
    // row, while the bar's cell from row 12 and the marker from row 11 drop two. The score is the
    // square of the rows cleared by one lock.
    const ClearCase cases[] = {
        {"one row", {{15, almost}}, 1, 1, {{12, marker}, {13, bar}, {14, bar}, {15, bar}}},
        {"two rows", {{14, almost}, {15, almost}}, 4, 2, {{13, marker}, {14, bar}, {15, bar}}},
        {"three rows", {{13, almost}, {14, almost}, {15, almost}}, 9, 3, {{14, marker}, {15, bar}}},
        {"four rows", {{12, almost}, {13, almost}, {14, almost}, {15, almost}}, 16, 4, {{15, marker}}},
        {"two rows apart", {{13, almost}, {14, "0111111110"}, {15, almost}}, 4, 2,
         {{13, marker}, {14, bar}, {15, "0111111111"}}},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        game->score = 0;
        FillRows(c.before);
        Fill(11, marker);
        Place(StandingBar, 7, 12);

        FallNow();

        EXPECT_FALSE(game->bGameOver);
        EXPECT_EQ(game->score, c.score);
        EXPECT_EQ(game->lineCount, c.lines);
        EXPECT_EQ(Well(), WellWith(c.after));
        EXPECT_EQ(game->curCellRow, -4) << "the next piece came";
    }
}

TEST_F(ClassicRulesTest, EachClearingLockShortensTheIntervalInSinglePrecisionFromTheNextLock)
{
    float expected = 1.0f;
    float afterTwo = 0;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("clearing lock " + std::to_string(k));
        // Taken before the lock, since the lock changes both values. The first one leaves
        // fCurSpeed at 1.0 and curSpeed at 0.99; the second brings 0.99 into effect and shortens
        // the base again.
        const float inEffect = game->curSpeed;
        Fill(15, "0000111111");
        Place(FlatBar, 0, 14);
        FallNow();
        // Multiplied step by step in float, because the exact comparison needs the same rounding
        // at each lock.
        expected = expected * 0.99f;
        EXPECT_EQ(game->lineCount, k);
        EXPECT_EQ(game->curSpeed, expected);
        EXPECT_EQ(game->fCurSpeed, inEffect) << "the lock set the interval before the rows cleared";
        if (k == 2)
            afterTwo = game->curSpeed;
    }
    // 0.99f * 0.99f is 0.98010004f; the nearest float to 0.9801 (a power taken in double) is below it.
    EXPECT_NE(afterTwo, 0.9801f);

    // A lock that clears nothing brings the shortened interval in and keeps it.
    Place(FlatBar, 0, 14);
    FallNow();
    EXPECT_EQ(game->curSpeed, expected);
    EXPECT_EQ(game->fCurSpeed, expected);
}

struct MoveCase {
    const char* name;
    int id, col, row;
    Rows blocks;
    Key key;
    int idAfter, colAfter;
};

TEST_F(ClassicRulesTest, MovesAndTurnsHappenOnlyWhereThePieceFits)
{
    // The side walls hold above the well too, but blocks there pass over a full row 0: at row -3
    // the square lies in rows -2 and -1. A flat bar turned at row -2 needs rows -2 to 1 and just
    // misses the full row 2. At row 14 it would reach down to row 17, and at row 5 it meets the
    // block at row 8, column 5. Entry 19 wraps round to 16.
    const MoveCase cases[] = {
        {"left", Square, 3, 5, {}, Key::A, Square, 2},
        {"right", Square, 3, 5, {}, Key::D, Square, 4},
        {"left at the wall", FlatBar, 0, 5, {}, Key::A, FlatBar, 0},
        {"right at the wall", FlatBar, 6, 5, {}, Key::D, FlatBar, 6},
        {"left into a block", Square, 3, 5, {{6, "0001000000"}}, Key::A, Square, 3},
        {"right into a block", Square, 3, 5, {{7, "0000001000"}}, Key::D, Square, 3},
        {"left above the well into the wall", Square, -1, -4, {}, Key::A, Square, -1},
        {"left above the well over a full row", Square, 3, -3, {{0, "1111111111"}}, Key::A, Square, 2},
        {"turn into the side", StandingBar, -2, 5, {}, Key::W, StandingBar, -2},
        {"turn into the bottom", FlatBar, 3, 14, {}, Key::W, FlatBar, 3},
        {"turn into a block", FlatBar, 3, 5, {{8, "0000010000"}}, Key::W, FlatBar, 3},
        {"turn reaching above the well", FlatBar, 3, -2, {{2, "1111111111"}}, Key::W, StandingBar, 3},
        {"turn from the last state", TLastState, 3, 5, {}, Key::W, 16, 3},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        FillRows(c.blocks);
        Place(c.id, c.col, c.row);
        driver.KeyDown(c.key);
        // The release lets the next case with the same key count as a new press.
        driver.KeyUp(c.key);
        EXPECT_EQ(game->curCellID, c.idAfter);
        EXPECT_EQ(game->curCell, &game->aCells[static_cast<size_t>(c.idAfter)]);
        EXPECT_EQ(game->curCellCol, c.colAfter);
        EXPECT_EQ(game->curCellRow, c.row) << "moves never shift the piece up or down";
    }
}

TEST_F(ClassicRulesTest, TurnsCycleThroughAShapesFourEntriesWithItsLooks)
{
    const size_t looks[] = {1, 2, 2, 2, 4, 4, 4}; // square, S, Z, bar, T, L, J
    for (int shape = 0; shape < 7; ++shape) {
        SCOPED_TRACE("shape " + std::to_string(shape));
        // At column 3, row 5 of an empty well the piece's whole box is inside, so no turn is
        // refused.
        Place(4 * shape, 3, 5);
        std::set<UTetris::Cell> seen;
        for (int turn = 1; turn <= 4; ++turn) {
            driver.KeyDown(Key::Up);
            driver.KeyUp(Key::Up);
            // Turn 4 gives 4 * shape + 0, the entry it began with. The index steps on even for the
            // square, whose four entries look alike.
            EXPECT_EQ(game->curCellID, 4 * shape + turn % 4);
            seen.insert(*game->curCell);
            int blocks = 0;
            for (const auto& boxRow : *game->curCell)
                for (int32_t cell : boxRow)
                    blocks += cell;
            EXPECT_EQ(blocks, 4);
        }
        // The set compares contents, so entries that look alike count once.
        EXPECT_EQ(seen.size(), looks[shape]);
    }
}

} // namespace
} // namespace game::tests
