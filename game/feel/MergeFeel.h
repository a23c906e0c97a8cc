#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "game/board/Step.h"

namespace game {

class Block;

// How a merge looks between the frames the game fixes for it. While the absorbed blocks speed along their paths
// into the survivor (the board's own move, which ends at contact) they shrink a little beneath it and the survivor
// gathers a glow; at contact, the frame the survivor takes its new value, it squashes along the way the blocks came
// in, flashes, pops (1 -> 1.2 -> 1) and sends a halo out over the cells around it. It changes no rule or timing.
class MergeFeel {
public:
    // A block of the merge begins to slide in over SECONDS along its ABSORB step's path.
    void Absorbing(Block& block, const Step& absorb, float seconds);
    // The merge's survivor, or the last skin about to leave, waits for its group over SECONDS.
    void Gathering(Block& survivor, float seconds);
    // The group has reached the survivor: it answers, in COLOR (its new value's).
    void Contact(Block& survivor, engine::Color color);
    // The last skin's group has reached it and it leaves the board: it flashes and shrinks away as it fades.
    void Vanish();

private:
    // A halo of COLOR spreads out from behind BLOCK and fades, as the block goes.
    void Halo(Block& block, engine::Color color);
    // The survivor's glow flares up and dies away over SECONDS; the merge is over.
    void Flare(Block& block, float seconds);

    // The survivor of the merge under way and the glow it gathers.
    engine::Ref<Block> survivor;
    engine::Ref<engine::GameObject> glow;
    // How many of the group come in along a row, and along a column.
    int sideways = 0;
    int upright = 0;
};

} // namespace game
