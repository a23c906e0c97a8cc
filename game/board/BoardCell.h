#pragma once

namespace game {

// A cell of the board: column x from 0 at the left, row y from 0 at the bottom; rows 8 to 10 are
// the spawn rows.
struct BoardCell {
    int x = 0;
    int y = 0;
    friend bool operator==(const BoardCell&, const BoardCell&) = default;
};

} // namespace game
