#pragma once

// Every picture Art draws, in a fixed order, the panel and bar at the sizes the game asks for: what the art
// tests walk when they check the cache and the art's version.

#include <vector>

#include "game/art/Art.h"

namespace game::tests {

inline std::vector<engine::SpritePtr> EveryPicture()
{
    std::vector<engine::SpritePtr> sprites = Art::DominoSkins();
    for (const engine::SpritePtr& tile : Art::NumberTiles())
        sprites.push_back(tile);
    for (int tool = 0; tool < 2; ++tool)
        for (bool picked : {false, true})
            sprites.push_back(Art::ToolButton(tool, picked));
    for (int icon = 0; icon < ButtonIconCount; ++icon)
        sprites.push_back(Art::Button(static_cast<ButtonIcon>(icon)));
    for (int icon = 0; icon < ButtonIconCount; ++icon)
        sprites.push_back(Art::Icon(static_cast<ButtonIcon>(icon)));
    for (const engine::SpritePtr& sprite :
         {Art::BackgroundTile(false), Art::BackgroundTile(true), Art::Carrier(), Art::Coin(), Art::Clock(),
          Art::Panel(), Art::Panel(420, 300), Art::Bar(720, 144, true), Art::Bar(720, 144, false), Art::Title(false),
          Art::Title(true), Art::TitleTrail(), Art::Hand(), Art::Arrow()})
        sprites.push_back(sprite);
    return sprites;
}

} // namespace game::tests
