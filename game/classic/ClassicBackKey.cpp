/*
 * Polls Escape each frame and loads scene 0 on the frame it goes down.
 */
#include "game/classic/ClassicBackKey.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"

namespace game {

void ClassicBackKey::Update()
{
    if (engine::Input::GetKeyDown(engine::Key::Escape))
        engine::SceneManager::LoadScene(0);
}

} // namespace game
