#include "game/classic/ClassicBackButton.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Gui.h"

namespace game {

namespace {
constexpr float width = 150;
constexpr float height = 80;
} // namespace

void ClassicBackButton::OnGUI()
{
    const engine::Rect safe = engine::Screen::safeArea();
    const float top = engine::Screen::height() - safe.y - safe.height;
    if (engine::Gui::Button({safe.x + safe.width / 2 - width / 2, top + 5, width, height}, "Back"))
        engine::SceneManager::LoadScene(0);
}

} // namespace game
