// The board's rules on plain values, with no engine: drops, merges, chains, gravity, the tools, the
// rising row and the steps each one reports for the scene to play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/Board.h"

namespace game {
namespace {

// Boards are pictures: one string per row, the top row first and row 0 last; '.' is an empty cell,
// '0'-'9' and 'a'-'z' are values 0 to 35.
Board Drawn(int target, int skins, const std::vector<std::string>& picture)
{
    Board board(target, skins);
    int height = static_cast<int>(picture.size());
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < static_cast<int>(picture[static_cast<size_t>(r)].size()); ++x) {
            char c = picture[static_cast<size_t>(r)][static_cast<size_t>(x)];
            if (c != '.')
                board.Add({x, height - 1 - r}, c >= 'a' ? c - 'a' + 10 : c - '0');
        }
    return board;
}

std::vector<std::string> Picture(const Board& board, int rows)
{
    std::vector<std::string> picture;
    for (int y = rows - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < Board::columns; ++x) {
            int id = board.At({x, y});
            int v = id < 0 ? -1 : board.Value(id);
            row += v < 0 ? '.' : v < 10 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10);
        }
        picture.push_back(row);
    }
    return picture;
}

int Count(const std::vector<Step>& steps, StepKind kind)
{
    return static_cast<int>(std::count_if(steps.begin(), steps.end(), [kind](const Step& s) { return s.kind == kind; }));
}

constexpr int number = 0;
constexpr int dominoSkins = 7;

TEST(BoardModelTest, ADroppedPieceSettlesAsTheModeSays)
{
    struct Case {
        const char* name;
        int target;
        int skins;
        std::vector<std::string> board;
        std::vector<Board::PieceBlock> piece;
        std::vector<std::string> after;
        int points;
        int merges;
    };
    const Case cases[] = {
        {"number: a pair merges", 2, number, {"3......"}, {{{0, 8}, 3}}, {".......", "4......"}, 30, 1},
        {"number: two values of 0 merge for nothing", 2, number, {"0......"}, {{{0, 8}, 0}}, {".......", "1......"}, 0, 1},
        {"number: a chain across", 2, number, {"1......", "0......"}, {{{1, 8}, 0}}, {".......", ".2....."}, 10, 2},
        {"domino: a pair stays", 3, dominoSkins, {"2......"}, {{{1, 8}, 2}}, {".......", "22....."}, 0, 0},
        {"domino: three in an L merge", 3, dominoSkins, {"2......", "2......"}, {{{1, 8}, 2}},
         {".......", ".3....."}, 40, 1},
        {"domino: the last skin leaves", 3, dominoSkins, {"6.6...."}, {{{1, 8}, 6}}, {".......", "......."}, 120, 1},
        {"diagonal neighbours are apart", 2, number, {"3......", "1......"}, {{{1, 8}, 3}},
         {"3......", "13....."}, 0, 0},
        {"a floating block falls once the piece has been searched", 2, number, {"1......", ".......", "2......"},
         {{{0, 8}, 4}}, {".......", "4......", "1......", "2......"}, 0, 0},
        {"the dropped block survives and merges again with what falls beside it", 2, number, {"11.....", "00....."},
         {{{2, 8}, 0}}, {".......", ".......", "..2...."}, 20, 2},
    };
    for (const Case& c : cases) {
        Board board = Drawn(c.target, c.skins, c.board);
        std::vector<Step> steps = board.Drop(c.piece);
        EXPECT_EQ(Picture(board, static_cast<int>(c.after.size())), c.after) << c.name;
        EXPECT_EQ(board.score, c.points) << c.name;
        EXPECT_EQ(board.merges, c.merges) << c.name;
        EXPECT_EQ(Count(steps, StepKind::Grade) + Count(steps, StepKind::Remove), c.merges) << c.name;
    }
}

TEST(BoardModelTest, AMergeReportsEachAbsorbedBlocksPathAndPoints)
{
    // Blocks of value 3 (showing 4) on both sides of the dropped one: two slide in, 60 points, it shows 5.
    Board board = Drawn(2, number, {"3.3...."});
    std::vector<Step> steps = board.Drop({{{1, 8}, 3}});
    std::vector<Step> absorbed;
    std::copy_if(steps.begin(), steps.end(), std::back_inserter(absorbed), [](const Step& s) { return s.kind == StepKind::Absorb; });
    ASSERT_EQ(absorbed.size(), 2u);
    for (const Step& step : absorbed) {
        EXPECT_EQ(step.points, 30);
        EXPECT_EQ(step.path.front(), step.from);
        EXPECT_EQ(step.path.back(), step.to);
    }
    EXPECT_EQ(board.score, 60);
    EXPECT_EQ(Picture(board, 2), (std::vector<std::string>{".......", ".4....."}));
    // The piece's block enters, falls, is searched and merges, then the survivor is searched.
    EXPECT_EQ(steps[0].kind, StepKind::Enter);
    EXPECT_EQ(steps[1].kind, StepKind::Fall);
    EXPECT_EQ(Count(steps, StepKind::Search), 2);
}

TEST(BoardModelTest, APathLongerThanTwentyStepsIsCutShortAndTheGroupStillMerges)
{
    // A snake of 0s through the visible rows: its far end lies more than 20 steps from the start.
    std::vector<std::string> snake = {"0000000", "......0", "0000000", "0......", "0000000", "......0", "0000000"};
    Board board = Drawn(2, number, snake);
    int start = board.At({0, 0});
    std::vector<int> list{start};
    std::vector<Step> steps = board.Settle(list);
    int cut = 0;
    for (const Step& step : steps)
        if (step.kind == StepKind::Absorb && step.path.back() != step.to) {
            ++cut;
            EXPECT_EQ(step.path.size(), static_cast<size_t>(Board::maxPathPoints));
        }
    EXPECT_GT(cut, 0);
    int zeros = 0;
    for (const std::string& row : snake)
        zeros += static_cast<int>(std::count(row.begin(), row.end(), '0'));
    EXPECT_EQ(Count(steps, StepKind::Absorb), zeros - 1);
    EXPECT_EQ(board.score, 0);
}

TEST(BoardModelTest, RankIsTheExchangeSortTheMergesDependOn)
{
    Board board = Drawn(3, dominoSkins, {"3130..."});
    std::vector<int> list{board.At({0, 0}), board.At({1, 0}), board.At({2, 0}), board.At({3, 0})};
    board.Rank(list);
    // 3a 1 3b 0 -> 0 3a 3b 1 ... the exchange sort leaves the two 3s in the order it does.
    std::vector<int> values;
    for (int id : list)
        values.push_back(board.Value(id));
    EXPECT_EQ(values, (std::vector<int>{0, 1, 3, 3}));
    EXPECT_EQ(list[2], board.At({2, 0}));
    EXPECT_EQ(list[3], board.At({0, 0}));
}

TEST(BoardModelTest, TheDestroyToolLetsTheColumnFallAndSettles)
{
    Board board = Drawn(2, number, {"1......", "5......", "1......"});
    std::vector<Step> steps = board.Destroy({0, 1});
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().kind, StepKind::Remove);
    EXPECT_EQ(Picture(board, 3), (std::vector<std::string>{".......", ".......", "2......"}));
    EXPECT_EQ(board.score, 10);
    Board empty = Drawn(2, number, {"1......"});
    EXPECT_TRUE(empty.Destroy({3, 0}).empty());
}

TEST(BoardModelTest, TheExchangeToolSwapsAnyTwoBlocksAndSettlesFromBoth)
{
    Board board = Drawn(3, dominoSkins, {"2......", "114...1"});
    std::vector<Step> steps = board.Exchange({2, 0}, {6, 0});
    EXPECT_EQ(steps.front().kind, StepKind::Swap);
    EXPECT_EQ(Picture(board, 2), (std::vector<std::string>{".......", "2.2...4"}));
    EXPECT_EQ(board.score, 20);
}

TEST(BoardModelTest, ARisingRowPushesTheBoardUpAndSettlesTheNewRow)
{
    Board board = Drawn(2, number, {"5......", "4......"});
    std::vector<Step> steps = board.Rise({4, 1, 2, 3, 1, 2, 3});
    EXPECT_EQ(Count(steps, StepKind::Rise), 2 + 7);
    // The new 4 under the pushed 4 merges into 5, and that 5 into the one above it.
    EXPECT_EQ(Picture(board, 3), (std::vector<std::string>{".......", ".......", "6123123"}));
    EXPECT_FALSE(board.Over());
}

TEST(BoardModelTest, ABlockLeftInASpawnRowEndsTheGame)
{
    Board board = Drawn(2, number, {"1", "2", "1", "2", "1", "2", "1", "2"});
    board.Drop({{{0, 8}, 3}});
    EXPECT_TRUE(board.Over());
    Board filled = Drawn(2, number, {"1", "2", "1", "2", "1", "2", "1", "2"});
    filled.Drop({{{0, 8}, 1}});
    EXPECT_FALSE(filled.Over()) << "the spawn-row block completes a group and falls back";
}

// A resumed board can hold blocks in the spawn rows, where the piece stands: a block of the piece
// takes the first free cell above them, and where the column is full to the top it has no place.
TEST(BoardModelTest, APieceBlockEntersAboveBlocksStandingInItsSpawnCell)
{
    // Column 0 from row 0 up: the board rows hold 2 1 2 1 2 1 2 1, the spawn rows as the case says.
    auto column = [](const Board& board) {
        std::string text;
        for (int y = 0; y < Board::rows; ++y) {
            int id = board.At({0, y});
            text += id < 0 ? '.' : static_cast<char>('0' + board.Value(id));
        }
        return text;
    };
    struct Case {
        const char* name;
        std::string spawnRows;
        BoardCell entry;
        std::string after;
    };
    const Case cases[] = {
        {"a free spawn cell", "", {0, 8}, "212121214.."},
        {"a block in the spawn cell", "3", {0, 9}, "2121212134."},
        {"the column full to the top", "353", {0, 11}, "21212121353"},
    };
    for (const Case& c : cases) {
        Board board(2, number);
        std::string start = "21212121" + c.spawnRows;
        for (int y = 0; y < static_cast<int>(start.size()); ++y)
            board.Add({0, y}, start[static_cast<size_t>(y)] - '0');
        EXPECT_EQ(board.Entry({0, 8}), c.entry) << c.name;
        board.Drop({{{0, 8}, 4}});
        EXPECT_EQ(column(board), c.after) << c.name;
        int standing = 0;
        for (int id = 0; id < Board::rows + 1; ++id)
            standing += board.OnBoard(id);
        EXPECT_EQ(standing, static_cast<int>(std::count_if(c.after.begin(), c.after.end(), [](char v) { return v != '.'; })))
            << c.name << ": every block on the board stands in a cell of its own";
    }
}

} // namespace
} // namespace game
