#include "game/scenes/BuildList.h"

#include "game/scenes/ClassicScene.h"
#include "game/scenes/GameScene.h"

namespace game {

std::vector<engine::SceneInfo> BuildList()
{
    return {
        {"Title", [] {}},
        {"Domino", [] { BuildGameScene(GameMode::domino); }},
        {"Number", [] { BuildGameScene(GameMode::number); }},
        {"Classic", BuildClassicScene},
    };
}

} // namespace game
