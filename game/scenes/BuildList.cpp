#include "game/scenes/BuildList.h"

namespace game {

std::vector<engine::SceneInfo> BuildList()
{
    return {
        {"Title", [] {}},
        {"Domino", [] {}},
        {"Number", [] {}},
        {"Classic", [] {}},
    };
}

} // namespace game
