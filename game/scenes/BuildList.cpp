/*
 * Pairs each scene name with its builder; Domino and Number share BuildGameScene, wrapped in
 * lambdas that fix the mode.
 */
#include "game/scenes/BuildList.h"

#include "game/scenes/ClassicScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/TitleScene.h"

namespace game {

std::vector<engine::SceneInfo> BuildList()
{
    return {
        {"Title", BuildTitleScene},
        {"Domino", [] { BuildGameScene(GameMode::domino); }},
        {"Number", [] { BuildGameScene(GameMode::number); }},
        {"Classic", BuildClassicScene},
    };
}

} // namespace game
