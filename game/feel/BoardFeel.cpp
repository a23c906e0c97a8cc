#include "game/feel/BoardFeel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIText.h"
#include "game/board/Block.h"
#include "game/board/GameDate.h"
#include "game/board/ListenToGame.h"
#include "game/board/MapManager.h"
#include "game/feel/Confetti.h"
#include "game/feel/FadingText.h"
#include "game/feel/Particles.h"
#include "game/feel/Vibration.h"
#include "game/save/SavedKeys.h"
#include "game/screens/UiBuilder.h"
#include "game/sound/SoundNames.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector3;

constexpr Vector3 unit{1, 1, 1};
const Color gold = Color::Hex(0xFFD75E);
// Blocks at rest draw their picture at 0 and their number at 1; a merge's survivor rises above the blocks
// that slide into it.
constexpr int survivorOrder = 2;
constexpr int restingOrder = 0;
constexpr float absorbedScale = 0.45f;
constexpr float absorbedAlpha = 0.2f;
constexpr float popScale = 1.2f;
constexpr float popHalf = 0.1f;
constexpr int mergeSparks = 10;
constexpr int lastSkinSparks = 28;
constexpr float pixelsPerUnit = 40;
// How near its cell, in world units, a falling block counts as landed.
constexpr float arrived = 0.12f;

void Order(Block& block, int order)
{
    if (block.spriteRenderer)
        block.spriteRenderer->sortingOrder = order;
    if (block.textMesh)
        block.textMesh->sortingOrder = order + 1;
}

// Grows OBJECT to SCALE and back to its unit scale, each half over HALF seconds.
void Bounce(engine::GameObject& object, Vector3 scale, float half)
{
    engine::Ref<engine::GameObject> target = object;
    engine::Tween::ScaleTo(object, scale, half, engine::Ease::OutQuad, [target, half] {
        if (target)
            engine::Tween::ScaleTo(*target, unit, half, engine::Ease::InOutQuad);
    });
}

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
            const auto white = engine::Paint::Solid(Color::White());
            painter.FillRoundedRect(2, 2, width - 4, height - 4, 12, white);
            if (ring) {
                painter.SetErase(true);
                painter.FillRoundedRect(8, 8, width - 16, height - 16, 8, white);
                painter.SetErase(false);
            }
        });
}

const engine::SpritePtr& Ring()
{
    static const engine::SpritePtr ring = CellSprite(true);
    return ring;
}

const engine::SpritePtr& FlashCell()
{
    static const engine::SpritePtr flash = CellSprite(false);
    return flash;
}

engine::GameObject& WorldSprite(const std::string& name, const engine::SpritePtr& sprite, Color color, int order)
{
    engine::GameObject& go = engine::Object::CreateGameObject(name);
    auto& renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.color = color;
    renderer.sortingOrder = order;
    return go;
}

// The four corners a gold text's dark outline is drawn at, a few pixels out: gold reads on every block colour.
constexpr Vector3 outlineCorners[] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
const Color outline = Color::Hex(0x1B1E2A, 0.85f);

void FloatPoints(Vector3 at, int points)
{
    engine::GameObject& go = engine::Object::CreateGameObject("Points");
    // It rises from the block's top edge, clear of its number.
    go.transform().SetPosition({at.x, at.y + 1.3f, at.z - 2});
    const std::string text = "+" + std::to_string(points);
    constexpr float outlineWidth = 2.5f / pixelsPerUnit;
    for (Vector3 corner : outlineCorners) {
        engine::GameObject& edge = engine::Object::CreateGameObject("Outline", &go.transform());
        edge.transform().SetLocalPosition(corner * outlineWidth);
        auto& dark = edge.AddComponent<engine::TextMesh>();
        dark.text = text;
        dark.color = outline;
        dark.characterSize = 0.95f;
        dark.sortingOrder = 29;
    }
    auto& label = go.AddComponent<engine::TextMesh>();
    label.text = text;
    label.color = gold;
    label.characterSize = 0.95f;
    label.sortingOrder = 30;
    auto& fading = go.AddComponent<FadingText>();
    fading.rise = 1.6f;
}

// The chain banner: gold with a dark outline, over the rows under the spawn rows, where the next piece does not
// come and a settling board seldom stands.
void ChainBanner(engine::GameObject& canvas, const std::string& text)
{
    constexpr engine::Vector2 at{0, 170};
    constexpr engine::Vector2 size{420, 90};
    engine::GameObject& banner = ui::Element("ChainBanner", canvas, {0.5f, 0.5f}, at, size);
    for (Vector3 corner : outlineCorners)
        ui::Label("Outline", banner, {0.5f, 0.5f}, {corner.x * 3, corner.y * 3}, size, text, 60).color = outline;
    // Made after its outline, so drawn over it.
    ui::Label("Text", banner, {0.5f, 0.5f}, {0, 0}, size, text, 60).color = gold;
    auto& fading = banner.AddComponent<FadingText>();
    fading.rise = 40;
    fading.hold = 0.5f;
}

} // namespace

Vector3 BoardFeel::CellCentre(int x, int y) const { return mapManager ? mapManager->CellPosition(x, y) : Vector3{}; }

void BoardFeel::Start()
{
    engine::GameObject& ring = WorldSprite("ExchangeHighlight", Ring(), gold, 5);
    ring.SetActive(false);
    highlight = ring;
    // The spawn rows' warning lies over their tiles and under the blocks.
    engine::GameObject& band = WorldSprite("DangerWarning", Confetti::Plain(), Color::Hex(0xFF3B30, 0), -1);
    const Vector3 low = CellCentre(0, GameDate::height);
    const Vector3 high = CellCentre(GameDate::width - 1, GameDate::height + GameDate::blockWidth - 1);
    band.transform().SetPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, 0});
    band.transform().SetLocalScale({GameDate::width * GameDate::childWidth,
                                    GameDate::blockWidth * GameDate::childHeight, 1});
    band.SetActive(false);
    warning = band;
    if (!table)
        return;
    ListenToGame(*table, *this);
    engine::Ref<BoardFeel> self = this;
    table->ListenToSteps([self](const Step& step) {
        if (self)
            self->Playing(step);
    });
}

void BoardFeel::Update()
{
    NoticeLandings();
    NoticeExchange();
    NoticeDanger();
}

void BoardFeel::Heard(const Event& event)
{
    switch (event.kind) {
    case EventKind::Moved:
        engine::Audio::Play(sound::move);
        break;
    case EventKind::Turned:
        engine::Audio::Play(sound::turn);
        break;
    case EventKind::Dropped:
        engine::Audio::Play(sound::drop);
        break;
    case EventKind::Merged:
        Merged(event.cell.x, event.cell.y, event.value, event.chain);
        break;
    case EventKind::Chosen:
        chosen.reset();
        if (event.value != 0)
            chosen = event.cell;
        break;
    default:
        break;
    }
}

void BoardFeel::Playing(const Step& step)
{
    Block* block = mapManager ? mapManager->Sprite(step.block) : nullptr;
    if (!block)
        return;
    switch (step.kind) {
    case StepKind::Fall:
    case StepKind::Rise:
        falling.push_back({block, block->transform().position().y});
        break;
    case StepKind::Absorb:
        // The absorbed blocks slide in beneath the survivor, shrinking and fading as they go.
        Order(*block, restingOrder);
        engine::Tween::ScaleTo(block->gameObject(), {absorbedScale, absorbedScale, 1}, SavedKeys::moveTime);
        engine::Tween::FadeTo(block->gameObject(), absorbedAlpha, SavedKeys::moveTime);
        break;
    case StepKind::Grade:
        Order(*block, survivorOrder);
        break;
    case StepKind::Remove:
        if (step.chain > 0)
            Order(*block, survivorOrder);
        else
            Destroyed(*block);
        break;
    case StepKind::Swap:
        swap = step;
        break;
    default:
        break;
    }
}

void BoardFeel::Merged(int x, int y, int points, int chain)
{
    Vibration::Merged(chain);
    const Vector3 at = CellCentre(x, y);
    if (Block* survivor = mapManager ? mapManager->BlockAt(x, y) : nullptr) {
        Bounce(survivor->gameObject(), {popScale, popScale, 1}, popHalf);
        Particles::Burst(at, ColorOf(*survivor), mergeSparks, 1.8f);
        engine::Audio::Play(sound::Merge(chain));
    } else {
        // The last skin leaves the board in a shower of gold and white.
        Particles::Burst(at, gold, lastSkinSparks, 3.4f, 0.7f);
        Particles::Burst(at, Color::White(), lastSkinSparks / 2, 2.2f, 0.6f);
        engine::Audio::Play(sound::lastSkin);
    }
    if (points > 0)
        FloatPoints(at, points);
    if (chain >= 2 && canvas) {
        ChainBanner(*canvas, engine::Services::Texts().Get("chain") + std::to_string(chain));
    }
}

void BoardFeel::Destroyed(const Block& block)
{
    const Vector3 at = block.transform().position();
    Particles::Burst(at, ColorOf(block), 18, 2.6f, 0.5f);
    Particles::Burst(at, Color::White(), 8, 1.4f, 0.35f);
    engine::Audio::Play(sound::destroy);
}

Color BoardFeel::ColorOf(const Block& block)
{
    if (!block.spriteRenderer || !block.spriteRenderer->sprite)
        return Color::White();
    engine::Sprite& sprite = *block.spriteRenderer->sprite;
    const bool held = sprite.HasPixels();
    const uint32_t argb =
        sprite.Pixels()[static_cast<size_t>(sprite.Height() / 2 * sprite.Width() + sprite.Width() / 4)];
    // The drawing keeps the picture: pixels made again for this one look are let go again.
    if (!held)
        sprite.ReleasePixels();
    auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), 1};
}

void BoardFeel::NoticeLandings()
{
    if (!mapManager)
        return;
    const MapManager& map = *mapManager;
    bool landed = false;
    std::vector<Fall> still;
    for (const Fall& fall : falling) {
        Block* block = fall.block.Get();
        // A block that left the board (absorbed, destroyed) lands nowhere.
        if (!block || map.BlockAt(block->xPos, block->yPos) != block)
            continue;
        const float height = block->transform().position().y;
        // It lands when it reaches its cell (the last stretch of a fall may still be easing in).
        const float cellY = map.CellPosition(block->xPos, block->yPos).y;
        if (std::abs(height - cellY) > arrived) {
            if (engine::Tween::IsMoving(block->gameObject()))
                still.push_back(fall);
            continue;
        }
        // A move to the cell it already had is no landing.
        if (std::abs(fall.fromY - cellY) > arrived) {
            Bounce(block->gameObject(), {1.14f, 0.84f, 1}, 0.07f);
            landed = true;
        }
    }
    if (landed)
        engine::Audio::Play(sound::land);
    falling = std::move(still);
}

void BoardFeel::NoticeExchange()
{
    if (!mapManager)
        return;
    Block* first = chosen ? mapManager->BlockAt(chosen->x, chosen->y) : nullptr;
    if (highlight) {
        highlight->SetActive(first && !swap);
        if (first && !swap) {
            const Vector3 at = first->transform().position();
            highlight->transform().SetPosition({at.x, at.y, at.z - 0.5f});
        }
    }
    if (!swap)
        return;
    Block* a = mapManager->Sprite(swap->block);
    Block* b = mapManager->BlockAt(swap->from.x, swap->from.y);
    if (a && b) {
        Flash(*a);
        Flash(*b);
        engine::Audio::Play(sound::exchange);
    }
    swap.reset();
    chosen.reset();
}

void BoardFeel::Flash(const Block& block)
{
    const Vector3 at = block.transform().position();
    engine::GameObject& flash = WorldSprite("SwapFlash", FlashCell(), Color{1, 1, 1, 0.85f}, 25);
    flash.transform().SetPosition({at.x, at.y, at.z - 1});
    engine::Tween::FadeTo(flash, 0, 0.35f);
    engine::Object::Destroy(flash, 0.35f);
    Particles::Burst(at, gold, 8, 1.5f, 0.35f);
}

void BoardFeel::NoticeDanger()
{
    if (!warning || !mapManager)
        return;
    bool crowded = false;
    for (int x = 0; x < GameDate::width; ++x)
        crowded = crowded || mapManager->BlockAt(x, GameDate::height - 1);
    warning->SetActive(crowded);
    if (!crowded)
        return;
    if (auto* band = warning->GetComponent<engine::SpriteRenderer>())
        band->color.a = 0.16f + 0.12f * static_cast<float>(std::sin(engine::Time::time() * 6.0));
}

BoardFeel& AddBoardFeel()
{
    auto& feel = engine::Object::CreateGameObject("BoardFeel").AddComponent<BoardFeel>();
    if (engine::GameObject* canvas = engine::Runtime::Current().scene().Find("Canvas"))
        feel.canvas = *canvas;
    return feel;
}

} // namespace game
