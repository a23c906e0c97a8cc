/*
 * Starts the built-in player on an object kept across scene loads, so one driver carries its seed
 * and game count from scene to scene, and passes on its exit status.
 */
#include "game/automation/Autoplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/autoplay/AutoplayDriver.h"

namespace game {

void StartAutoplay(uint64_t seed, int games)
{
    engine::GameObject& player = engine::Object::CreateGameObject("Autoplay");
    auto& driver = player.AddComponent<AutoplayDriver>();
    driver.seed = seed;
    driver.games = games;
    engine::Object::DontDestroyOnLoad(player);
}

int AutoplayExitStatus() { return AutoplayDriver::exitStatus; }

} // namespace game
