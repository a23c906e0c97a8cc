#include "game/tools/ToolManager.h"

namespace game {

engine::Ref<ToolManager> ToolManager::instance;

void ToolManager::Awake() { instance = this; }
void ToolManager::SetToolCoins() {}

} // namespace game
