#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

namespace game {

// What must hold of the merge board whenever it is still (after every settle and at game over):
// the two grids agree and every block knows its own cell; no block stands over an empty cell;
// every live block object is in exactly one cell or in the piece; no block is left in a spawn
// row while the game goes on; the search list is empty; the score is what the merges earned;
// the stored coins are not negative.
class BoardInvariants {
public:
    // "" when all hold, else what failed, in one line.
    static std::string Check(engine::Scene& scene, int64_t expectedScore);
};

} // namespace game
