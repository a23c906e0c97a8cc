#pragma once

namespace game {

// Where a merge game's turn stands.
enum class Phase {
    // A piece is in play and answers the player; a tool may be picked.
    ready,
    // A turn (a drop, a tool's effect, a rising row) has been decided and is being shown.
    settling,
    // A tool is picked and waits for its taps; the piece is held.
    tool,
    // A block was left in a spawn row: the game has ended.
    over,
};

} // namespace game
