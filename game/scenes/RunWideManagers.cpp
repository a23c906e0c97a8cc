#include "game/scenes/RunWideManagers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/services/GameCenterManager.h"
#include "game/services/IronAdManager.h"
#include "game/services/ShareManager.h"

namespace game {

void AddRunWideManagers()
{
    // One object each: a later copy removes its whole object, which must not take the others with it.
    engine::Object::CreateGameObject("IronAdManager").AddComponent<IronAdManager>();
    engine::Object::CreateGameObject("ShareManager").AddComponent<ShareManager>();
    engine::Object::CreateGameObject("GameCenterManager").AddComponent<GameCenterManager>();
}

} // namespace game
