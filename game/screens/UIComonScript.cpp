#include "game/screens/UIComonScript.h"

namespace game {

void UIComonScript::ShowPanel(engine::GameObject&) {}
void UIComonScript::ClosePanel(engine::GameObject&) {}
void UIComonScript::ShowPanelScale(engine::GameObject&) {}
void UIComonScript::ShowPanelScaleBack(engine::GameObject&) {}
void UIComonScript::ClosePanelScale(engine::GameObject&) {}

} // namespace game
