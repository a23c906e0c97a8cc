#include "game/scenes/ClassicScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/classic/ClassicBackKey.h"
#include "game/classic/UTetris.h"
#include "game/scenes/RunWideManagers.h"

namespace game {

void BuildClassicScene()
{
    engine::Object::CreateGameObject("UTetris").AddComponent<UTetris>();
    engine::Object::CreateGameObject("BackKey").AddComponent<ClassicBackKey>();
    AddRunWideManagers();
}

} // namespace game
