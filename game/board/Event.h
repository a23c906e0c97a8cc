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
    // The coin total changed by `value` (0 is still a change asked for), `chain` saying why: Event::video,
    // Event::tool (a price taken) or Event::gameEnd (the coins a finished game earns).
    CoinsChanged,
    // A tool's price doubled (`chain`: the ToolClass) to `value`.
    PriceRaised,
    // A tool was asked for that the coins do not cover (`value`: its price).
    CoinsShort,
    // The game ends with `value` points, above the best score kept: `value` is the new best.
    NewBest,
    // The game ended with `value` points (told after what the finished game earns: NewBest, CoinsChanged).
    GameOver,
    // The exchange tool's first block was chosen at `cell` (value 1), or the choice was given up (value 0).
    // The screen tells it: the game takes an exchange as one intent.
    Chosen,
};

struct Event {
    // Why the coins changed.
    static constexpr int video = 0;
    static constexpr int tool = 1;
    static constexpr int gameEnd = 2;

    EventKind kind = EventKind::Moved;
    int value = 0;
    int chain = 0;
    BoardCell cell;
    // The number of the outcome's steps that come before it: told once those have been played. One more than
    // the steps: told at the turn's end, once the pauses after its last step are over too.
    int at = 0;

    friend bool operator==(const Event&, const Event&) = default;
};

} // namespace game
