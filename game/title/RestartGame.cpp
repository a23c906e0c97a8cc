/*
 * Polls the middle button each update and loads the active scene's own index, which starts that
 * scene over.
 */
#include "game/title/RestartGame.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"

namespace game {

namespace {
constexpr int middleButton = 2;
}

void RestartGame::Update()
{
    if (engine::Input::GetMouseButtonDown(middleButton))
        engine::SceneManager::LoadScene(engine::SceneManager::ActiveIndex());
}

} // namespace game
