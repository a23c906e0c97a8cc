#include "game/services/ShareManager.h"

namespace game {

engine::Ref<ShareManager> ShareManager::instance;

void ShareManager::Awake() { instance = this; }
void ShareManager::ShareScreenshotWithText(const std::string&) {}

} // namespace game
