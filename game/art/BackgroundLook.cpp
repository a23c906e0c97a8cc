/*
 * Chooses a board tile's sprite once, in Awake, from the height at which the tile already stands.
 */
#include "game/art/BackgroundLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void BackgroundLook::Awake()
{
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!renderer)
        return;
    // A tile exactly at dangerFromY gets the plain look.
    renderer->sprite = transform().position().y > dangerFromY ? danger : plain;
}

} // namespace game
