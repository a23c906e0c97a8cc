// The classic game's controls: fast drop, the pointer bands, keys, pause and restart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ClassicTestSupport.h"

namespace game::tests {
namespace {

using Type = InputEvent::Type;

constexpr int Square = 0;
constexpr int FlatBar = 12;
constexpr int T = 16; // turns to 17

// The tests start from a running game with the T piece at column 3, row 5. Two intervals matter,
// both in seconds per row: curSpeed is the base, and fCurSpeed is the one in effect, which fast
// drop cuts to an eighth of the base. fDeltaTime is the time gathered towards the next row.
class ClassicControlsTest : public ClassicTest {
protected:
    void SetUp() override
    {
        StartGame();
        Steady(T, 3, 5);
    }
    // The piece at a place of an empty well, at the base interval with no time gathered.
    void Steady(int id, int col, int row)
    {
        Place(id, col, row);
        // Without these two resets, a fast drop or gathered time left by one case of a table would
        // leak into the next.
        game->fCurSpeed = game->curSpeed;
        game->fDeltaTime = 0;
    }
    // Multiplying by 0.125f is exact in binary floating point, so == is reliable: a base of 1.0f
    // gives 0.125f.
    bool FastDrop() const { return game->fCurSpeed == game->curSpeed * 0.125f; }
    // Ends the game at once: a square stopped with its top block above the well.
    void EndGame()
    {
        // With its box at row -2 the square's blocks stand in rows -1 and 0, columns 4 and 5. The
        // blocks in row 1 stop it there, and the half in row -1 ends the game.
        Fill(1, "0000110000");
        Place(Square, 3, -2);
        FallNow();
        ASSERT_TRUE(game->bGameOver);
    }
};

TEST_F(ClassicControlsTest, FastDropFallsARowInTheNextFrameThenEightTimesAsFast)
{
    Steady(FlatBar, 3, 0);
    driver.KeyDown(Key::S);
    EXPECT_TRUE(FastDrop());
    EXPECT_EQ(game->curCellRow, 0) << "the fall step ran before the key";
    driver.Frames(1);
    EXPECT_EQ(game->curCellRow, 1);
    // An eighth of 1 s is 7.5 frames of 1/60 s, and one frame's time was left over from that step.
    driver.Frames(6);
    // With the frame left over, 7/60 s (0.117) have gathered, short of 0.125. One more frame makes
    // 8/60 s (0.133) and the row falls.
    EXPECT_EQ(game->curCellRow, 1);
    driver.Frames(1);
    EXPECT_EQ(game->curCellRow, 2);

    driver.KeyUp(Key::S);
    EXPECT_EQ(game->fCurSpeed, game->curSpeed);
}

TEST_F(ClassicControlsTest, FastDropEndsAtTheLockAndAHeldKeyDoesNotCarryIntoTheNextPiece)
{
    // The bar's blocks lie in box row 1, so at row 14 they rest on the floor, row 15, and the
    // first fast step locks the piece instead of moving it.
    Steady(FlatBar, 3, 14);
    driver.KeyDown(Key::Down);
    driver.Frames(1);
    ASSERT_EQ(game->curCellRow, -4) << "the piece locked and the next one came";
    EXPECT_EQ(game->fCurSpeed, game->curSpeed);
    game->fDeltaTime = 0;
    // 30 frames are 0.5 s: no row is due at the base interval, while a fast drop still in effect
    // would have taken four.
    driver.Frames(30);
    EXPECT_EQ(game->curCellRow, -4) << "Down is still held, yet the next piece falls at the base interval";

    driver.KeyUp(Key::Down);
    driver.KeyDown(Key::Down);
    EXPECT_TRUE(FastDrop());
}

TEST_F(ClassicControlsTest, PointerPressedAndReleasedInOneFrameSwitchesFastDropOnOnly)
{
    InOneFrame({PointerEvent(Type::PointerDown, {100, 100}), PointerEvent(Type::PointerUp, {100, 100})});
    EXPECT_TRUE(FastDrop());
    driver.Frames(1);
    EXPECT_EQ(game->curCellRow, 6);
    // Any later release ends it, wherever it is.
    driver.Press({100, 100});
    driver.Release({600, 600});
    EXPECT_EQ(game->fCurSpeed, game->curSpeed);
}

struct PointerCase {
    const char* name;
    Vector2 at;
    enum Effect { None, Fast, Turn, Left, Right } effect;
};

TEST_F(ClassicControlsTest, PointerBandsOnA720By1280Screen)
{
    // The piece's box stands at column 3: presses left of x 240 move left, from 240 on right.
    const PointerCase cases[] = {
        {"bottom band, left half", {100, 100}, PointerCase::Fast},
        {"bottom band just under its top edge", {100, 255.9f}, PointerCase::Fast},
        {"bottom band, just left of the middle", {359.9f, 100}, PointerCase::Fast},
        {"bottom band, the middle", {360, 100}, PointerCase::Turn},
        {"bottom band, right corner", {719, 0}, PointerCase::Turn},
        {"exactly at 0.2 H is above the band", {100, 256}, PointerCase::Left},
        {"left of the split", {239, 600}, PointerCase::Left},
        {"on the split", {240, 600}, PointerCase::Right},
        {"just under the top 90 pixels", {400, 1189.9f}, PointerCase::Right},
        {"the top 90 pixels", {400, 1190}, PointerCase::None},
        {"on the Pause button", PauseButton, PointerCase::None},
    };
    // Heights count from the bottom edge: the bottom band ends at 0.2 * 1280 = 256 and splits at
    // 720 / 2 = 360, and the top strip starts at 1280 - 90 = 1190. The Pause case must stay last,
    // because its click pauses the game and a paused game ignores presses.
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Steady(T, 3, 5);
        driver.Press(c.at);
        EXPECT_EQ(FastDrop(), c.effect == PointerCase::Fast);
        EXPECT_EQ(game->curCellID, c.effect == PointerCase::Turn ? T + 1 : T);
        const int col = c.effect == PointerCase::Left ? 2 : c.effect == PointerCase::Right ? 4 : 3;
        EXPECT_EQ(game->curCellCol, col);
        EXPECT_EQ(game->curCellRow, 5);
        driver.Release(c.at);
        EXPECT_EQ(game->fCurSpeed, game->curSpeed) << "a release ends fast drop";
        EXPECT_EQ(game->curCellCol, col) << "a release moves nothing";
    }
    EXPECT_TRUE(game->bPause) << "the press and release on Pause clicked it as well";
}

struct KeysCase {
    const char* name;
    std::vector<Key> keys;
    int col, id;
    bool fast;
};

TEST_F(ClassicControlsTest, ArrowAndLetterKeysInOneFrameActOnce)
{
    const KeysCase cases[] = {
        {"A", {Key::A}, 2, T, false},
        {"Left", {Key::Left}, 2, T, false},
        {"A and Left", {Key::A, Key::Left}, 2, T, false},
        {"D and Right", {Key::D, Key::Right}, 4, T, false},
        {"W and Up", {Key::W, Key::Up}, 3, T + 1, false},
        {"S and Down", {Key::S, Key::Down}, 3, T, true},
        {"A and D: left, then right", {Key::A, Key::D}, 3, T, false},
        {"everything: left, right, turn, fast", {Key::Left, Key::Right, Key::Up, Key::Down}, 3, T + 1, true},
        {"other keys", {Key::Space, Key::Return, Key::Q}, 3, T, false},
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        Steady(T, 3, 5);
        // All presses are queued before the frame runs, so the game sees them together. A with
        // Left gives column 2, not 1; A with D goes from 3 to 2 and back to 3.
        for (Key k : c.keys)
            runtime.PushEvent(KeyEvent(Type::KeyDown, k));
        driver.Frames(1);
        EXPECT_EQ(game->curCellCol, c.col);
        EXPECT_EQ(game->curCellID, c.id);
        EXPECT_EQ(FastDrop(), c.fast);
        for (Key k : c.keys)
            runtime.PushEvent(KeyEvent(Type::KeyUp, k));
        driver.Frames(1);
        EXPECT_EQ(game->fCurSpeed, game->curSpeed);
        EXPECT_EQ(game->curCellCol, c.col) << "a held or released key moves nothing more";
    }
}

TEST_F(ClassicControlsTest, PauseStopsFallAndControlsAndContinueResumesWithTheGatheredTime)
{
    driver.Tap(PauseButton);
    ASSERT_TRUE(game->bPause);
    const float gathered = game->fDeltaTime;
    const auto paused = NextLayout();
    ASSERT_FALSE(paused.empty());
    EXPECT_EQ(paused.front().text, "Continue");

    game->fDeltaTime = gathered;
    // Two frames of 3 s make six base intervals, so the piece would have fallen if time were
    // running.
    runtime.SetFrameTime(3.0);
    driver.Frames(2);
    runtime.SetFrameTime(1.0 / 60);
    driver.KeyDown(Key::A);
    driver.KeyDown(Key::W);
    driver.KeyDown(Key::S);
    driver.Tap({100, 600});
    driver.Tap({100, 100});
    EXPECT_EQ(game->curCellRow, 5);
    EXPECT_EQ(game->curCellCol, 3);
    EXPECT_EQ(game->curCellID, T);
    EXPECT_FALSE(FastDrop());
    EXPECT_EQ(game->fDeltaTime, gathered);

    driver.Tap(PauseButton);
    EXPECT_FALSE(game->bPause);
    // This has to be compared before NextLayout, after which time has gathered again; the tap that
    // resumes adds nothing itself.
    EXPECT_EQ(game->fDeltaTime, gathered);
    EXPECT_EQ(NextLayout().front().text, "Pause");
    EXPECT_GT(game->fDeltaTime, gathered) << "time gathers again";
}

TEST_F(ClassicControlsTest, PauseStillTogglesAtGameOverAndRestartDoesNotLiftIt)
{
    EndGame();
    driver.Tap(PauseButton);
    EXPECT_TRUE(game->bPause);
    driver.Tap(PauseButton);
    EXPECT_FALSE(game->bPause);
    driver.Tap(PauseButton);

    driver.Tap(CentreButton);
    EXPECT_FALSE(game->bGameOver);
    EXPECT_TRUE(game->bPause);
    const int row = game->curCellRow;
    // 120 frames are 2 s, enough for a row at the base interval if the restart had lifted the
    // pause.
    driver.Frames(120);
    EXPECT_EQ(game->curCellRow, row);
}

TEST_F(ClassicControlsTest, RestartBeginsWithTheShownNextPieceAndKeepsTheIntervalInEffect)
{
    // A clearing lock first, so that the base interval has shortened, then a lock that ends the game.
    Fill(15, "0000111111");
    Steady(FlatBar, 0, 14);
    // The bar completes row 15. The lock copies curSpeed into fCurSpeed before the clear shortens
    // curSpeed to 0.99f, so it takes the second lock to bring 0.99f into effect.
    FallNow();
    ASSERT_EQ(game->lineCount, 1);
    Fill(2, "0000110000");
    // The square's blocks fit in rows 0 and 1, yet its box starts at row -1, and that ends the
    // game.
    Place(Square, 3, -1);
    FallNow();
    ASSERT_TRUE(game->bGameOver);
    ASSERT_EQ(game->fCurSpeed, 0.99f);
    game->fDeltaTime = 0.5f;
    // Read after the last lock, because that lock has already brought in the old next piece and
    // drawn another.
    const int shownNext = game->nextCellID;

    driver.Tap(CentreButton);

    EXPECT_TRUE(game->bStart);
    EXPECT_FALSE(game->bGameOver);
    EXPECT_EQ(game->curCellID, shownNext);
    EXPECT_EQ(game->curCell, &game->aCells[static_cast<size_t>(shownNext)]);
    EXPECT_EQ(game->curCellRow, -4);
    EXPECT_EQ(game->curCellCol, 3);
    EXPECT_EQ(FilledCells(), 0);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->lineCount, 0);
    EXPECT_EQ(game->curSpeed, 1.0f);
    EXPECT_EQ(game->fCurSpeed, 0.99f) << "the interval in effect carries into the new game";
    EXPECT_EQ(game->fDeltaTime, 0.5f) << "and so does the gathered time";

    // The first release of fast drop brings the new base interval in.
    driver.Press({600, 600});
    driver.Release({600, 600});
    EXPECT_EQ(game->fCurSpeed, 1.0f);
}

} // namespace
} // namespace game::tests
