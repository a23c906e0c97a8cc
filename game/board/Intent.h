#pragma once

#include "game/board/BoardCell.h"
#include "game/board/ToolClass.h"

namespace game {

// What the player asks of a merge game.
enum class IntentKind {
    // The piece one column right (value +1) or left (value -1).
    Move,
    // The piece a quarter turn clockwise.
    Turn,
    // The piece drops and the board settles.
    Drop,
    // A tool button (value: the ToolClass): picks the tool, switches to it, or puts it away when it is picked.
    Pick,
    // The picked destroy tool takes the block in `first`.
    Destroy,
    // The picked exchange tool swaps the blocks in `first` and `second`.
    Exchange,
    // A rising row: the visible board moves up and a new row fills row 0.
    Rise,
    // Coins (value) granted to the player, as a rewarded video does.
    Reward,
};

struct Intent {
    IntentKind kind = IntentKind::Drop;
    int value = 0;
    BoardCell first;
    BoardCell second;

    static Intent Move(int columns) { return {IntentKind::Move, columns, {}, {}}; }
    static Intent Turn() { return {IntentKind::Turn, 0, {}, {}}; }
    static Intent Drop() { return {IntentKind::Drop, 0, {}, {}}; }
    static Intent Pick(ToolClass tool) { return {IntentKind::Pick, static_cast<int>(tool), {}, {}}; }
    static Intent Destroy(BoardCell cell) { return {IntentKind::Destroy, 0, cell, {}}; }
    static Intent Exchange(BoardCell first, BoardCell second) { return {IntentKind::Exchange, 0, first, second}; }
    static Intent Rise() { return {IntentKind::Rise, 0, {}, {}}; }
    static Intent Reward(int coins) { return {IntentKind::Reward, coins, {}, {}}; }

    friend bool operator==(const Intent&, const Intent&) = default;
};

} // namespace game
