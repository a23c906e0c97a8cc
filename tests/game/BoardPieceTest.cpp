/*
 * Drives the falling piece by swipes, keys and single presses and releases, and compares the cells
 * its blocks then stand in. A test starts a scene, mostly replaces the piece with one of known
 * shape and values, acts, and reads Piece() or the board. A drop locks the piece, so Settle has to
 * run before the next piece is used. Moves and turns both work through a 3 by 3 window whose left
 * column is startXpos.
 */
#include <algorithm>

#include "tests/game/BoardTestSupport.h"

namespace game::tests {
namespace {

using engine::Key;

class BoardPieceTest : public BoardTest {};

TEST_F(BoardPieceTest, EachShapeStandsInTheWindowAtZeroWithItsBlocksNumberedTopRowFirst)
{
    struct Case {
        int shape;
        std::vector<Cell> cells;
        std::vector<std::string> window;
    };
    // With the window at 0, its middle column is board column 1 and its middle row is board row 8.
    // In shape 2 the 1 of "010" is therefore at (1, 9). The window holds block numbers, not
    // values: the single block has value 0 but appears as 1.
    const Case cases[] = {
        {0, {{1, 8, 0}}, {"000", "010", "000"}},
        {1, {{1, 8, 1}, {2, 8, 2}}, {"000", "012", "000"}},
        {2, {{1, 9, 1}, {1, 8, 2}, {2, 8, 3}}, {"010", "023", "000"}},
        {3, {{1, 9, 1}, {2, 9, 2}, {1, 8, 3}, {2, 8, 4}}, {"012", "034", "000"}},
    };
    StartScene(GameMode::number);
    for (const Case& c : cases) {
        std::vector<int> values;
        for (const Cell& cell : c.cells)
            values.push_back(cell.value);
        NewPiece(c.shape, values);
        EXPECT_EQ(Piece(), c.cells) << "shape " << c.shape;
        EXPECT_EQ(BlockCreator::PrintBlockArr(Creator().CopyShapeArray()), c.window) << "shape " << c.shape;
        // This list has one entry more than the piece has blocks; the size of presentBlockList is
        // the real count.
        EXPECT_EQ(Creator().createdBlockList.size(), c.cells.size() + 1);
        EXPECT_EQ(Map().presentBlockList.size(), c.cells.size());
        // The fourth stored value of a shape row is never read.
        for (auto& row : GameDate::blockMartix[c.shape])
            row[3] = 1;
        NewPiece(c.shape, values);
        // The shape table is shared by the whole process, so the fourth column goes back to 0
        // before anything else makes a piece.
        for (auto& row : GameDate::blockMartix[c.shape])
            row[3] = 0;
        EXPECT_EQ(Piece(), c.cells) << "shape " << c.shape << " with its fourth column set";
    }
}

TEST_F(BoardPieceTest, SwipesAndKeysMoveOneColumnAndStopAtBothEdges)
{
    StartScene(GameMode::number);
    NewPiece(0, {0});
    // A swipe of Dir::none means the step uses its key; in the swipe steps the key is a filler and
    // is not sent.
    struct Step {
        Dir swipe;
        engine::Key key;
        int column;
        int window;
    };
    // Each action once by swipe and once by key; moves past an edge change nothing. The window
    // follows every move and only stops at the board's edges, where the block moves inside it.
    const Step steps[] = {
        {Dir::left, engine::Key::Escape, 0, 0},  {Dir::none, engine::Key::Left, 0, 0},  {Dir::right, engine::Key::Escape, 1, 1},
        {Dir::none, engine::Key::D, 2, 2},       {Dir::right, engine::Key::Escape, 3, 3}, {Dir::none, engine::Key::Right, 4, 4},
        {Dir::right, engine::Key::Escape, 5, 4}, {Dir::none, engine::Key::D, 6, 4},     {Dir::right, engine::Key::Escape, 6, 4},
        {Dir::none, engine::Key::Right, 6, 4},   {Dir::left, engine::Key::Escape, 5, 3}, {Dir::none, engine::Key::A, 4, 2},
    };
    int n = 0;
    for (const Step& s : steps) {
        if (s.swipe != Dir::none)
            Swipe(s.swipe);
        else
            Key(s.key);
        ++n;
        ASSERT_EQ(Piece(), (std::vector<Cell>{{s.column, 8, 0}})) << "after step " << n;
        EXPECT_EQ(Creator().startXpos(), s.window) << "after step " << n;
        EXPECT_FALSE(Control().notTouch());
    }
}

TEST_F(BoardPieceTest, TheNextPieceIsPlacedInTheWindowOfThePreviousOne)
{
    StartScene(GameMode::number);
    NewPiece(0, {0});
    // Four moves from column 1 take the block to column 5 and the window to 4. The next single
    // piece keeps that window and stands in its middle column, 4 + 1 = 5.
    for (int i = 0; i < 4; ++i)
        Swipe(Dir::right);
    ASSERT_EQ(Piece(), (std::vector<Cell>{{5, 8, 0}}));
    Key(Key::Space);
    Settle();
    EXPECT_EQ(Creator().startXpos(), 4);
    NewPiece(0, {1});
    EXPECT_EQ(Piece(), (std::vector<Cell>{{5, 8, 1}}));
}

TEST_F(BoardPieceTest, RotationTurnsTheShapeClockwiseAndItsNumbersWithIt)
{
    struct Case {
        const char* name;
        int shape;
        int movesRight;
        int turns;
        std::vector<Cell> cells;
    };
    // A turn rotates the whole window, and the piece is then placed with its lowest block in row
    // 8. At the right edge the window is at 4 with the block in its right column, 6; successive
    // turns take it to the middle, left, middle and right columns: 5, 4, 5, 6.
    const Case cases[] = {
        {"L", 2, 0, 1, {{2, 9, 1}, {1, 9, 2}, {1, 8, 3}}},
        {"single", 0, 0, 1, {{1, 8, 1}}},
        // Values 1 2 / 3 4 turn to 3 1 / 4 2.
        {"square", 3, 0, 1, {{2, 9, 1}, {2, 8, 2}, {1, 9, 3}, {1, 8, 4}}},
        {"pair twice", 1, 0, 2, {{1, 8, 1}, {0, 8, 2}}},
        {"single at the right edge once", 0, 5, 1, {{5, 8, 1}}},
        {"single at the right edge twice", 0, 5, 2, {{4, 8, 1}}},
        {"single at the right edge three times", 0, 5, 3, {{5, 8, 1}}},
        {"single at the right edge four times", 0, 5, 4, {{6, 8, 1}}},
    };
    for (const Case& c : cases) {
        StartScene(GameMode::number);
        std::vector<int> values;
        for (size_t i = 0; i < c.cells.size(); ++i)
            values.push_back(static_cast<int>(i) + 1);
        NewPiece(c.shape, values);
        for (int i = 0; i < c.movesRight; ++i)
            Swipe(Dir::right);
        for (int i = 0; i < c.turns; ++i)
            Swipe(Dir::up);
        // Block e carries value e, so the values tell where each numbered block went.
        std::vector<Cell> cells = Piece();
        // Sorting by value puts the blocks in number order, which is how the expected cells are
        // listed.
        std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.value < b.value; });
        EXPECT_EQ(cells, c.cells) << c.name;
    }
}

TEST_F(BoardPieceTest, OnlyAReleaseFarEnoughFromTheLastRecordedPressActs)
{
    struct Case {
        const char* name;
        engine::Vector2 release;
        bool rotated;
        bool dropped;
        int column;
    };
    const engine::Vector2 press{300, 600};
    // One pixel is enough for a swipe. When both distances are equal, as with 40 and 40, the
    // vertical one wins, and a larger y means up.
    const Case cases[] = {
        {"tap", {300, 600}, false, false, 1},
        {"one pixel right", {301, 600}, false, false, 2},
        {"diagonal up counts as vertical", {340, 640}, true, false, 1},
        {"diagonal down counts as vertical", {260, 560}, false, true, 1},
    };
    for (const Case& c : cases) {
        StartScene(GameMode::number);
        // A pair, because a single block in the middle of the window would look the same after a
        // turn; here the first block rises to row 9.
        NewPiece(1, {0, 1});
        Press(press);
        Release(c.release);
        EXPECT_EQ(Control().notTouch(), c.dropped) << c.name;
        if (c.dropped)
            continue;
        std::vector<Cell> cells = Piece();
        EXPECT_EQ(cells[0].x, c.column) << c.name;
        EXPECT_EQ(cells[0].y, c.rotated ? 9 : 8) << c.name;
    }
}

TEST_F(BoardPieceTest, APressWhileInputIsIgnoredIsNotASwipe)
{
    StartScene(GameMode::number);
    NewPiece(0, {0});
    Press({100, 600});
    Release({100, 600});
    Key(Key::Down);
    ASSERT_TRUE(Control().notTouch());
    // This press comes while the piece is locked. Measured from it, the later release at 400 would
    // be a swipe left to column 0; measured from the old tap at 100, a swipe right to column 2.
    // Staying in column 1 rules out both.
    Press({600, 600});
    Settle();
    NewPiece(0, {1});
    // Its press was made during the settle, and the tap at x 100 before it is long over: no swipe.
    Release({400, 600});
    EXPECT_EQ(Piece(), (std::vector<Cell>{{1, 8, 1}}));
    Press({100, 600});
    Release({400, 600});
    EXPECT_EQ(Piece(), (std::vector<Cell>{{2, 8, 1}})) << "the next swipe of its own plays";
}

TEST_F(BoardPieceTest, KeyDropsFollowOneAnotherWithoutLockingThePiece)
{
    StartScene(GameMode::number);
    for (int i = 0; i < 3; ++i) {
        // The values 10, 11 and 12 are drawn as a, b and c; being different, they stack without
        // merging.
        NewPiece(0, {10 + i});
        Key(Key::Down);
        EXPECT_TRUE(Control().notTouch()) << "drop " << i;
        Settle();
        EXPECT_FALSE(Control().notTouch()) << "drop " << i;
        EXPECT_FALSE(Control().isDrop) << "drop " << i;
    }
    EXPECT_EQ(Board(3), (std::vector<std::string>{".c.....", ".b.....", ".a....."}));
}

TEST_F(BoardPieceTest, PieceAnswersNothingWhileLockedByAPanelOrTheGameOver)
{
    StartScene(GameMode::number);
    NewPiece(0, {0});
    UIManager::instance->uiState = true;
    Key(Key::Right);
    Swipe(Dir::right);
    EXPECT_EQ(Piece(), (std::vector<Cell>{{1, 8, 0}}));
    // The moves made under the lock are lost, not kept for later: the next key takes the piece
    // just from column 1 to 2.
    UIManager::instance->uiState = false;
    Key(Key::Right);
    EXPECT_EQ(Piece(), (std::vector<Cell>{{2, 8, 0}}));
    PlayToGameOver();
    ASSERT_TRUE(Control().isGameover());
    const std::vector<std::string> over = Board(rows);
    Key(Key::Right);
    Key(Key::Down);
    Swipe(Dir::down);
    Settle();
    EXPECT_EQ(Board(rows), over) << "nothing answers once the game is over";
}

// The pieces are the game's own: what else the run draws while the game is on (an ad, an effect) leaves
// them as the seed made them.
TEST_F(BoardPieceTest, OtherDrawsOfTheRunLeaveTheGamesPiecesAlone)
{
    auto threePieces = [this](int otherDraws) {
        StartScene(GameMode::number, 11);
        std::vector<std::vector<Cell>> pieces{Piece()};
        for (int drop = 0; drop < 2; ++drop) {
            // The extra draws come before the drop, because the next piece appears while the board
            // settles. The first piece is recorded before them, so the second and third are the
            // ones that could differ.
            for (int i = 0; i < otherDraws; ++i)
                engine::Random::Next();
            Key(Key::Down);
            Settle();
            pieces.push_back(Piece());
        }
        return pieces;
    };
    EXPECT_EQ(threePieces(5), threePieces(0));
}

} // namespace
} // namespace game::tests
