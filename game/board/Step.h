#pragma once

#include <vector>

#include "game/board/BoardCell.h"

namespace game {

// What one step of the board's rules did, for the scene to play back.
enum class StepKind {
    // A block of the dropped piece entered the board from its spawn cell `from` at `to` (its place: the spawn
    // cell, or the first free one above a block standing there); `block` -1 when the column had no room left
    // and the block went.
    Enter,
    // A pass of the settle loop begins: a group search from the block at `from`.
    Search,
    // The block fell (or was let fall and stayed) from `from` to `to`.
    Fall,
    // The block slid along `path` into the survivor at `to` and left the board; it scored `points`.
    Absorb,
    // The survivor at `from` took the next value, `value`.
    Grade,
    // The block at `from` left the board: the last domino skin merged, or the destroy tool hit it.
    Remove,
    // A rising row carried the block from `from` to `to`; a new block of the row has `from` == `to`.
    Rise,
    // The blocks at `from` and `to` traded places.
    Swap,
};

struct Step {
    StepKind kind = StepKind::Fall;
    // The block the step moves or changes (its id on the board).
    int block = -1;
    BoardCell from;
    BoardCell to;
    int value = 0;
    int points = 0;
    // Absorb: the cells from the block's own to the survivor's, at most 21; one that stops short of the
    // survivor was cut off ("max break").
    std::vector<BoardCell> path;
    // Absorb, Grade, Remove of a merge: which merge of the turn it belongs to, from 1 (0: no merge).
    int chain = 0;
};

} // namespace game
