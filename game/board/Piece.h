#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/board/BoardCell.h"
#include "game/board/GameDate.h"

namespace game {

// The piece in play: a shape of the shape table copied into a 3 x 3 window of a grid as wide as the board,
// its blocks numbered in the grid, and their values. The window moves with the piece and stays inside the
// board; at an edge the shape moves within it. A new piece takes the window where the last one was dropped.
class Piece {
public:
    static constexpr int side = GameDate::blockWidth;
    static constexpr int width = GameDate::width;
    // [row][board column]; row 0 is the piece's top. 0 empty, e >= 1 the piece's block number e.
    using Grid = std::array<std::array<int, width>, side>;
    // A 3 x 3 copy of the window, [row][column].
    using Window = std::array<std::array<int, side>, side>;

    // How many blocks a shape of the shape table has.
    static int BlockCount(int shape);

    // Makes the piece of a shape in the window where it stands, its blocks numbered top row first, left to
    // right; values[e - 1] is block e's value.
    void Make(int shape, std::vector<int> values);
    // Shifts the piece one column (+1 right, -1 left); false, and nothing moves, when a block is at that edge.
    bool MoveBlocks(int d);
    // Turns the window's entries a quarter turn clockwise, the block numbers with them.
    void RotateBlock();

    // The shape of the piece (0 to 3).
    int Shape() const { return blockIndex; }
    // Board column of the window's left edge, 0 to width - side.
    int StartX() const { return startXpos; }
    const Grid& Cells() const { return blockShapeArray; }
    // The values of blocks 1 to n, in block order.
    const std::vector<int>& Values() const { return values; }
    std::vector<int>& Values() { return values; }
    // The spawn cell block e stands in, k being the window's all-empty rows at the bottom: the piece's lowest
    // row lies in the lowest spawn row.
    BoardCell CellOf(int e) const;
    // Number of all-empty window rows at the bottom (3 for an empty window).
    int GetDownZeroRowNum() const;
    // A copy of the window's entries.
    Window CopyShapeArray() const;
    // Largest board column holding a block (-1 for none).
    int GetMaxSide() const;
    // Smallest board column holding a block (width for none).
    int GetMinSide() const;
    // Number of all-empty window columns at the left (3 for an empty window).
    int GetLeftColumnNum() const;

private:
    void ResetBlockShapeArray();
    void CopyArray(int shape);
    void MoveBlockShapeArray(const Window& m);
    void MoveBlockShapeArrayOverBorder(const Window& m, int d, int old);
    void MoveBlockShapeArrayOverBorder2(const Window& m, int d, int old);

    int blockIndex = 0;
    int startXpos = 0;
    Grid blockShapeArray{};
    std::vector<int> values;
};

} // namespace game
