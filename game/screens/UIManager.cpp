#include "game/screens/UIManager.h"

namespace game {

engine::Ref<UIManager> UIManager::instance;

void UIManager::Awake() { instance = this; }
void UIManager::AddScore(int add) { score += add; }
void UIManager::ShowGameover() {}
void UIManager::SetNotTouched() {}

} // namespace game
