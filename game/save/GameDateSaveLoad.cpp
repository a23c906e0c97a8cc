#include "game/save/GameDateSaveLoad.h"

namespace game {

engine::Ref<GameDateSaveLoad> GameDateSaveLoad::instance;

void GameDateSaveLoad::Awake() { instance = this; }
bool GameDateSaveLoad::LoadDate() { return false; }
void GameDateSaveLoad::SaveDate() {}

} // namespace game
