#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/GameDate.h"
#include "game/board/Step.h"

namespace game {

// The merge game's rules on plain values: which block stands in which cell and what it is worth, the
// drop of a piece, the group search and merge, gravity, the rising row, the two tools and the score.
// Every operation plays its rule to the end at once and returns the steps it took, in order, for the
// scene to show them at the game's pace. Blocks have ids that stay theirs while they are on the board.
class Board {
public:
    static constexpr int columns = GameDate::width;
    static constexpr int rows = GameDate::height + GameDate::blockWidth;
    static constexpr int visibleRows = GameDate::height;
    // A path back to the survivor longer than this is cut short.
    static constexpr int maxPathPoints = 21;

    // One block of a piece: the spawn cell it is dropped from and its value.
    struct PieceBlock {
        BoardCell cell;
        int value = 0;
    };

    // target: the least group that merges; skins: the number of domino values, 0 in number mode
    // (where values have no top).
    Board(int target, int skins) : target(target), skins(skins) { cells.fill(Empty()); }

    // Puts a block of a value into an empty cell; its id.
    int Add(BoardCell cell, int value);
    // The id of the block in a cell, or -1 (also outside the board).
    int At(BoardCell cell) const;
    int Value(int id) const { return blocks[static_cast<size_t>(id)].value; }
    BoardCell Where(int id) const { return blocks[static_cast<size_t>(id)].cell; }
    // The cell the last group search reached the block from.
    BoardCell Previous(int id) const { return blocks[static_cast<size_t>(id)].previous; }
    bool OnBoard(int id) const
    {
        return id >= 0 && id < static_cast<int>(blocks.size()) && blocks[static_cast<size_t>(id)].onBoard;
    }
    static bool Inside(BoardCell cell);
    // The number of domino values; 0 in number mode.
    int Skins() const { return skins; }
    // A block stands in a spawn row: the game is over once the board rests.
    bool Over() const;

    // Where a block of the piece enters the board from its spawn cell: that cell, or, where a block already
    // stands there (a resumed board can hold one in the spawn rows), the first free cell above it. Outside
    // the board when the column is full to the top: the block has no place and goes.
    BoardCell Entry(BoardCell spawn) const;
    // The piece enters the board, block by block in the piece's order (an Enter step each), and falls, each
    // block in its own column, lowest first; then the board settles from the piece's blocks, in the piece's order.
    std::vector<Step> Drop(const std::vector<PieceBlock>& piece);
    // Every block in a spawn row falls onto the first block beneath it, column by column, lowest first
    // (a Fall step for each, also for a block that cannot move).
    std::vector<Step> Land();
    // The search-and-fall loop from a search list of block ids: lowest value first, one group search
    // a pass, a merge when the group is large enough, then gravity, until the list is empty.
    std::vector<Step> Settle(std::vector<int> list);
    // Gravity over the whole board: each block lands on the first block beneath it; every block that
    // moved joins the search list.
    std::vector<Step> Fall(std::vector<int>& list);
    // The connected blocks of the start block's value, breadth first (right, left, up, down), the start
    // block first.
    std::vector<int> Group(BoardCell start);
    // The group found from a cell merges into its start block when it holds at least the target;
    // its members leave the search list either way.
    std::vector<Step> Merge(const std::vector<int>& group, std::vector<int>& list);
    // The destroy tool: the block leaves its cell, and the board settles.
    std::vector<Step> Destroy(BoardCell cell);
    // The exchange tool: two blocks trade cells, and the board settles from them, the first chosen first.
    std::vector<Step> Exchange(BoardCell first, BoardCell second);
    // A rising row: the visible board moves up a row, a new row of these values fills row 0, and the
    // board settles from the new blocks.
    std::vector<Step> Rise(const std::vector<int>& values);

    // Sorts a search list by value, lowest first, by the exchange sort the merges depend on.
    void Rank(std::vector<int>& list) const;
    // The same sort over any list, by the value each entry has.
    template <class Entry, class ValueOf>
    static void Rank(std::vector<Entry>& list, ValueOf value)
    {
        for (size_t i = 0; i + 1 < list.size(); ++i)
            for (size_t j = i; j < list.size(); ++j)
                if (value(list[j]) < value(list[i]))
                    std::swap(list[i], list[j]);
    }
    // The cells from a group block's own back to the group's start, along the last search's steps, at
    // most maxPathPoints; a path that stops short of the start was cut off.
    std::vector<BoardCell> Path(BoardCell from, BoardCell to) const;

    // Points scored since the board was made, and merges made.
    int64_t score = 0;
    int merges = 0;

private:
    struct Block {
        BoardCell cell;
        int value = 0;
        bool onBoard = true;
        // The cell the last search reached this block from.
        BoardCell previous;
    };
    static constexpr int Empty() { return -1; }
    int& Cell(BoardCell cell) { return cells[static_cast<size_t>(cell.x * rows + cell.y)]; }
    int CellAt(BoardCell cell) const { return cells[static_cast<size_t>(cell.x * rows + cell.y)]; }
    void Take(int id);
    void Move(int id, BoardCell to);
    // The block in a cell falls onto the first block beneath it; its Fall step.
    Step FallFrom(BoardCell cell);

    int target;
    int skins;
    std::array<int, static_cast<size_t>(columns * rows)> cells{};
    std::vector<Block> blocks;
};

} // namespace game
