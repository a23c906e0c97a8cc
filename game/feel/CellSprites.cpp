#include "game/feel/CellSprites.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/GameDate.h"

namespace game {

namespace {

constexpr float pixelsPerUnit = 40;

// A rounded cell-sized frame (RING) or a filled cell (not RING), white for tinting; painted again whenever its
// pixels are wanted, so that they are not kept once drawn.
engine::SpritePtr CellSprite(bool ring)
{
    const int w = static_cast<int>(GameDate::childWidth * pixelsPerUnit);
    const int h = static_cast<int>(GameDate::childHeight * pixelsPerUnit);
    return std::make_shared<engine::Sprite>(
        ring ? "cellRing" : "cellFlash", w, h, pixelsPerUnit, [ring](engine::Sprite& sprite) {
            const auto width = static_cast<float>(sprite.Width());
            const auto height = static_cast<float>(sprite.Height());
            engine::SpritePainter painter(sprite);
            const auto white = engine::Paint::Solid(engine::Color::White());
            painter.FillRoundedRect(2, 2, width - 4, height - 4, 12, white);
            if (ring) {
                painter.SetErase(true);
                painter.FillRoundedRect(8, 8, width - 16, height - 16, 8, white);
                painter.SetErase(false);
            }
        });
}

} // namespace

const engine::SpritePtr& CellSprites::Ring()
{
    static const engine::SpritePtr ring = CellSprite(true);
    return ring;
}

const engine::SpritePtr& CellSprites::Filled()
{
    static const engine::SpritePtr filled = CellSprite(false);
    return filled;
}

engine::GameObject& CellSprites::Show(const std::string& name, const engine::SpritePtr& sprite, engine::Color color,
                                      int order)
{
    engine::GameObject& go = engine::Object::CreateGameObject(name);
    auto& renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.color = color;
    renderer.sortingOrder = order;
    return go;
}

} // namespace game
