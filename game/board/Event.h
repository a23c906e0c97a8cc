#pragma once

#include "game/board/BoardCell.h"

namespace game {

// What a turn did that the screen, the feel and the sound care about.
enum class EventKind {
    // The piece moved a column.
    Moved,
    // The piece turned.
    Turned,
    // The piece was dropped.
    Dropped,
    // A group merged into the survivor at `cell`: `value` points, the `chain`-th merge of the turn.
    Merged,
    // The coin total changed by `value` (a tool's price taken, a reward given; 0 is still a change asked for).
    CoinsChanged,
    // A tool's price doubled (`chain`: the ToolClass) to `value`.
    PriceRaised,
    // A tool was asked for that the coins do not cover (`value`: its price).
    CoinsShort,
    // The game ended with `value` points above the best score kept: `value` is the new best.
    NewBest,
    // The game ended with `value` points.
    GameOver,
};

struct Event {
    EventKind kind = EventKind::Moved;
    int value = 0;
    int chain = 0;
    BoardCell cell;
    // The number of the outcome's steps that come before it: shown once those have been played.
    int at = 0;

    friend bool operator==(const Event&, const Event&) = default;
};

} // namespace game
