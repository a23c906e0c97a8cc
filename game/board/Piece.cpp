/*
 * Keeps a shape's blocks in a board-wide grid, and finds, shifts and turns them there. Make fills
 * the window at startXpos and numbers its blocks; moves and turns then copy the window out and
 * write it back with those numbers, so the values stay matched to their blocks untouched. Make
 * leaves startXpos as it was, and MoveBlocks brings it back between 0 and width - side, which lets
 * the other methods index the window without checks.
 */
#include "game/board/Piece.h"

#include <utility>

namespace game {

int Piece::BlockCount(int shape)
{
    int count = 0;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            count += GameDate::blockMartix[shape][r][c] != 0 ? 1 : 0;
    return count;
}

void Piece::ResetBlockShapeArray()
{
    for (auto& row : blockShapeArray)
        row.fill(0);
}

void Piece::CopyArray(int shape)
{
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            blockShapeArray[r][startXpos + c] = GameDate::blockMartix[shape][r][c];
}

void Piece::Make(int shape, std::vector<int> blockValues)
{
    ResetBlockShapeArray();
    blockIndex = shape;
    CopyArray(shape);
    int n = 0;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            int& entry = blockShapeArray[r][startXpos + c];
            if (entry != 0)
                entry = ++n;
        }
    values = std::move(blockValues);
    // One value for each block: missing ones become 0, extra ones are dropped.
    values.resize(static_cast<size_t>(n));
}

int Piece::GetDownZeroRowNum() const
{
    int k = 0;
    for (int r = side - 1; r >= 0; --r) {
        for (int c = 0; c < side; ++c)
            if (blockShapeArray[r][startXpos + c] != 0)
                return k;
        ++k;
    }
    return k;
}

// Expects e of 1 or more, since 0 would match an empty entry; a number not in the grid gives {-1,
// -1}. With side 3 and one empty bottom row, k is 1 and a block in row 1 gets y = height + 3 - 1 -
// 1 - 1 = height.
BoardCell Piece::CellOf(int e) const
{
    const int k = GetDownZeroRowNum();
    for (int r = 0; r < side; ++r)
        for (int x = 0; x < width; ++x)
            if (blockShapeArray[r][x] == e)
                return {x, GameDate::height + side - 1 - r - k};
    return {-1, -1};
}

Piece::Window Piece::CopyShapeArray() const
{
    Window m{};
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            m[r][c] = blockShapeArray[r][startXpos + c];
    return m;
}

int Piece::GetMaxSide() const
{
    int most = -1;
    for (const auto& row : blockShapeArray)
        for (int x = 0; x < width; ++x)
            if (row[x] != 0 && x > most)
                most = x;
    return most;
}

int Piece::GetMinSide() const
{
    int least = width;
    for (const auto& row : blockShapeArray)
        for (int x = 0; x < width; ++x)
            if (row[x] != 0 && x < least)
                least = x;
    return least;
}

int Piece::GetLeftColumnNum() const
{
    int count = 0;
    for (int c = 0; c < side; ++c) {
        for (int r = 0; r < side; ++r)
            if (blockShapeArray[r][startXpos + c] != 0)
                return count;
        ++count;
    }
    return count;
}

bool Piece::MoveBlocks(int d)
{
    // The test is on blocks, not on the window, so a piece with an empty outer column can still
    // move when its window is at the edge.
    if (d > 0 && GetMaxSide() >= width - 1)
        return false;
    if (d < 0 && GetMinSide() <= 0)
        return false;
    // Taken before startXpos changes, because the copy reads the window from there.
    const Window m = CopyShapeArray();
    const int old = startXpos;
    const int moved = old + d;
    startXpos = moved;
    if (moved + side > width) {
        // From old = width - 3 with d = 1, window columns 0 and 1 land on the last two board
        // columns; column 2 is cut off, and the edge test has shown it to be empty.
        startXpos = width - side;
        MoveBlockShapeArrayOverBorder(m, d, old);
    } else if (moved >= 0) {
        MoveBlockShapeArray(m);
    } else {
        startXpos = 0;
        MoveBlockShapeArrayOverBorder2(m, d, old);
    }
    return true;
}

void Piece::MoveBlockShapeArray(const Window& m)
{
    ResetBlockShapeArray();
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            blockShapeArray[r][startXpos + c] = m[r][c];
}

void Piece::MoveBlockShapeArrayOverBorder(const Window& m, int d, int old)
{
    ResetBlockShapeArray();
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side && old + d + c <= width - 1; ++c)
            blockShapeArray[r][old + d + c] = m[r][c];
}

void Piece::MoveBlockShapeArrayOverBorder2(const Window& m, int d, int old)
{
    ResetBlockShapeArray();
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            if (old + d + c >= 0)
                blockShapeArray[r][old + d + c] = m[r][c];
}

void Piece::RotateBlock()
{
    // The turn writes over the entries it reads, so it works from a copy.
    const Window m = CopyShapeArray();
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            blockShapeArray[c][startXpos + side - 1 - r] = m[r][c];
}

} // namespace game
