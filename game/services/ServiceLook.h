#pragma once

#include "engine/render/Sprite.h"
#include "engine/services/ServiceOverlay.h"
#include "game/art/ThemeColors.h"

namespace game {

// Dresses the screens the services put over the game (the ad card, the leaderboard, the share toast) as the
// game's own panels: the rounded card in the theme's light colour with dark ink, raised white buttons for
// their captions, the game's dimmed backdrop.
class ServiceLook {
public:
    // Hands the look to the services: every screen they build from now on wears the theme stored then.
    static void Install();

    // The look in one theme.
    static engine::ServiceOverlay::Style Of(const ThemeColors& theme);

    // A raised white button of a size in pixels, with no icon: it carries a caption (made once per size).
    static engine::SpritePtr CaptionButton(int width, int height);
};

} // namespace game
