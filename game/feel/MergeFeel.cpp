#include "game/feel/MergeFeel.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "game/board/Block.h"
#include "game/feel/CellSprites.h"

namespace game {

namespace {

using engine::Vector3;

constexpr Vector3 unit{1, 1, 1};
// Blocks at rest draw their picture at 0 and their number at 1; a merge's survivor rises above the blocks that
// slide into it, and its glow above its number.
constexpr int restingOrder = 0;
constexpr int survivorOrder = 2;
constexpr int glowOrder = survivorOrder + 2;
// The absorbed blocks are this small when they reach the survivor, wholly beneath it.
constexpr float absorbedScale = 0.78f;
constexpr float gatheredGlow = 0.3f;
constexpr float flashGlow = 0.8f;
constexpr float flareSeconds = 0.2f;
// The squash at contact, then the pop's way up and back.
constexpr float squashSeconds = 0.05f;
constexpr float popScale = 1.2f;
constexpr float popUpSeconds = 0.08f;
constexpr float popDownSeconds = 0.14f;
constexpr float squashNarrow = 0.84f;
constexpr float squashWide = 1.14f;
// The halo spreads from behind the survivor over the cells around it, under the blocks and over the tiles, in the
// new value's colour made lighter to read on the board's dark tiles.
constexpr float haloDepth = 0.5f;
constexpr float haloScale = 1.6f;
constexpr float haloSeconds = 0.3f;
constexpr float haloAlpha = 0.55f;
constexpr float haloLight = 0.5f;
// The last skin shrinks away as it fades, out of the way of the blocks that fall into its cell.
constexpr float vanishScale = 0.35f;
constexpr float vanishSeconds = 0.3f;

void Order(Block& block, int order)
{
    if (block.spriteRenderer)
        block.spriteRenderer->sortingOrder = order;
    if (block.textMesh)
        block.textMesh->sortingOrder = order + 1;
}

// Squashes OBJECT to SQUASH, then pops it to popScale and back to its own size.
void SquashAndPop(engine::GameObject& object, Vector3 squash)
{
    engine::Ref<engine::GameObject> target = object;
    engine::Tween::ScaleTo(object, squash, squashSeconds, engine::Ease::OutQuad, [target] {
        if (!target)
            return;
        engine::Tween::ScaleTo(*target, {popScale, popScale, 1}, popUpSeconds, engine::Ease::OutQuad, [target] {
            if (target)
                engine::Tween::ScaleTo(*target, unit, popDownSeconds, engine::Ease::InOutQuad);
        });
    });
}

} // namespace

void MergeFeel::Absorbing(Block& block, const Step& absorb, float seconds)
{
    Order(block, restingOrder);
    engine::Tween::ScaleTo(block.gameObject(), {absorbedScale, absorbedScale, 1}, seconds, engine::Ease::Accelerate);
    const size_t cells = absorb.path.size();
    if (cells < 2)
        return;
    if (absorb.path[cells - 2].y == absorb.path[cells - 1].y)
        ++sideways;
    else
        ++upright;
}

void MergeFeel::Gathering(Block& block, float seconds)
{
    Order(block, survivorOrder);
    survivor = block;
    engine::GameObject& light = engine::Object::CreateGameObject("Glow", &block.transform());
    auto& renderer = light.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = CellSprites::Filled();
    renderer.color = {1, 1, 1, 0};
    renderer.sortingOrder = glowOrder;
    engine::Tween::FadeTo(light, gatheredGlow, seconds, engine::Ease::Linear);
    glow = light;
}

void MergeFeel::Contact(Block& block, engine::Color color)
{
    // Hit along a row the survivor gives way sideways; along a column, downwards.
    const bool alongRow = sideways >= upright;
    SquashAndPop(block.gameObject(), alongRow ? Vector3{squashNarrow, squashWide, 1}
                                              : Vector3{squashWide, squashNarrow, 1});
    Flare(block, flareSeconds);
    Halo(block, color);
}

void MergeFeel::Halo(Block& block, engine::Color color)
{
    engine::GameObject& halo = engine::Object::CreateGameObject("Halo", &block.transform());
    halo.transform().SetLocalPosition({0, 0, haloDepth});
    auto& renderer = halo.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = CellSprites::Filled();
    renderer.color = {color.r + (1 - color.r) * haloLight, color.g + (1 - color.g) * haloLight,
                      color.b + (1 - color.b) * haloLight, haloAlpha};
    renderer.sortingOrder = restingOrder;
    engine::Tween::ScaleTo(halo, {haloScale, haloScale, 1}, haloSeconds, engine::Ease::OutQuad);
    engine::Tween::FadeTo(halo, 0, haloSeconds, engine::Ease::OutQuad);
    engine::Object::Destroy(halo, haloSeconds);
}

void MergeFeel::Vanish()
{
    Block* lastSkin = survivor.Get();
    if (!lastSkin)
        return;
    engine::Tween::ScaleTo(lastSkin->gameObject(), {vanishScale, vanishScale, 1}, vanishSeconds, engine::Ease::Accelerate);
    Flare(*lastSkin, vanishSeconds);
}

void MergeFeel::Flare(Block& block, float seconds)
{
    if (glow && survivor.Get() == &block) {
        if (auto* renderer = glow->GetComponent<engine::SpriteRenderer>())
            renderer->color.a = flashGlow;
        engine::Tween::FadeTo(*glow, 0, seconds, engine::Ease::OutQuad);
        engine::Object::Destroy(*glow, seconds);
    }
    sideways = upright = 0;
    survivor = nullptr;
    glow = nullptr;
}

} // namespace game
