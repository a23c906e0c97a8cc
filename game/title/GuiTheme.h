#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Gui.h"
#include "game/art/ThemeColors.h"

namespace game {

// Dresses a scene drawn with the immediate-mode GUI (the classic game) in the scene theme manager's
// colours: texts in the theme's text colour, boxes and buttons in shades between its dark and light
// colours. Without a theme manager the GUI keeps its default look; leaving the scene gives it back.
class GuiTheme : public engine::Component {
public:
    // The GUI colours of one theme.
    static engine::Gui::Colors ColorsOf(const ThemeColors& theme);

    void Start() override;
    void OnDestroy() override;
};

} // namespace game
