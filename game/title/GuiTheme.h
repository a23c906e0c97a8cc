#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Gui.h"
#include "game/art/ThemeColors.h"

namespace game {

// Dresses a scene drawn with the immediate-mode GUI (the classic game) in the scene theme manager's
// colours, as the game's own screens: texts in the theme's text colour on a soft shadow, raised rounded
// buttons in its light colour with dark ink, filled cells the game's orange tile with a white number and a
// highlight, empty cells faint tiles of the light colour. Without a theme manager the GUI keeps its default
// look; leaving the scene gives it back.
class GuiTheme : public engine::Component {
public:
    // The GUI look of one theme.
    static engine::Gui::Style StyleOf(const ThemeColors& theme);

    void Start() override;
    void OnDestroy() override;
};

} // namespace game
