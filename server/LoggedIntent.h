#pragma once

#include "game/board/BoardCell.h"

namespace server {

// One thing a player did in a game, as its log holds it.
struct LoggedIntent {
    enum class Kind { left, right, turn, drop, destroy, exchange, rise, reward };
    Kind kind = Kind::drop;
    // The destroy tool's cell, the exchange's first.
    game::BoardCell cell;
    // The exchange's second cell.
    game::BoardCell other;
    friend bool operator==(const LoggedIntent&, const LoggedIntent&) = default;
};

} // namespace server
