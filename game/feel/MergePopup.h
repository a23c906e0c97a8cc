#pragma once

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class MapManager;

// What a merge earned, over the board: "+N" and, from the second merge of a turn, the chain it makes. It stands in
// the open space above the blocks nearest the merge's column and below the spawn rows, where the next piece comes,
// so that it crosses nothing that plays and reads on the board's dark tiles; white on a dark shadow, the chain in
// gold. A new one takes the place of the one before it.
class MergePopup {
public:
    // Shows POINTS, and CHAIN from 2, for a merge in column X of the board MAP shows; nothing when neither has
    // anything to say or the board has no open space for it.
    void Show(const MapManager& map, int x, int points, int chain);

    // The centre of the lowest open space SIZE world units large nearest column X of the board MAP shows: clear of
    // every block of the columns it spans, within the board and below its spawn rows; none when there is none.
    static std::optional<engine::Vector3> OpenSpace(const MapManager& map, int x, engine::Vector2 size);
    // About how wide TEXT is drawn at line height SIZE, in the same units.
    static float TextWidth(const std::string& text, float size);

private:
    engine::Ref<engine::GameObject> shown;
};

} // namespace game
