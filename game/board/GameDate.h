#pragma once

#include <string>

namespace game {

// The fixed measures of the board and the shape table, set once per process. The flags the rules share
// (the game over, the merge target) are the game's own (MergeGame); the driver shows them.
class GameDate {
public:
    // The piece shapes, [shape][row][column]; row 0 is the top of the piece. Only the first
    // three values of a row are read.
    static inline int blockMartix[4][3][4] = {
        {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}},
        {{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}},
        {{0, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}},
        {{0, 1, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}},
    };
    static constexpr int width = 7;
    static constexpr int height = 8;
    // Spawn rows above the visible board, equal to the side of a shape.
    static constexpr int blockWidth = 3;
    static constexpr int blockHeight = 3;
    static constexpr float childWidth = 2.1f;
    static constexpr float childHeight = 2.25f;
    // One fall of a block, and the pause between steps of the settle cycle.
    static constexpr float dropTime = 0.3f;
    static constexpr float delayCreateTime = 0.7f;
    static inline const std::string strLeadershipIOS = "infinitemode";
    static inline const std::string strLeadershipANDROID = "CgkIq7nM4pYeEAIQAQ";
};

} // namespace game
