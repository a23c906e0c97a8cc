#include "game/feel/BoardFeel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/board/Block.h"
#include "game/board/GameDate.h"
#include "game/board/ListenToGame.h"
#include "game/board/MapManager.h"
#include "game/feel/CellSprites.h"
#include "game/feel/Confetti.h"
#include "game/feel/Particles.h"
#include "game/feel/Vibration.h"
#include "game/save/SavedKeys.h"
#include "game/sound/SoundNames.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector3;

constexpr Vector3 unit{1, 1, 1};
const Color gold = Color::Hex(0xFFD75E);
constexpr int mergeSparks = 10;
constexpr int lastSkinSparks = 28;
// A merge's sparks set out beyond the survivor's edges, so that its new value stays clear.
constexpr float sparksFrom = 1.35f;
// How near its cell, in world units, a falling block counts as landed.
constexpr float arrived = 0.12f;

// Grows OBJECT to SCALE and back to its unit scale, each half over HALF seconds.
void Bounce(engine::GameObject& object, Vector3 scale, float half)
{
    engine::Ref<engine::GameObject> target = object;
    engine::Tween::ScaleTo(object, scale, half, engine::Ease::OutQuad, [target, half] {
        if (target)
            engine::Tween::ScaleTo(*target, unit, half, engine::Ease::InOutQuad);
    });
}

} // namespace

Vector3 BoardFeel::CellCentre(int x, int y) const { return mapManager ? mapManager->CellPosition(x, y) : Vector3{}; }

void BoardFeel::Start()
{
    engine::GameObject& ring = CellSprites::Show("ExchangeHighlight", CellSprites::Ring(), gold, 5);
    ring.SetActive(false);
    highlight = ring;
    // The spawn rows' warning lies over their tiles and under the blocks.
    engine::GameObject& band = CellSprites::Show("DangerWarning", Confetti::Plain(), Color::Hex(0xFF3B30, 0), -1);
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
        falling.push_back({block, block->transform().position().y, {}, engine::Time::time(), GameDate::dropTime});
        if (mapManager->FallingEarly(block)) {
            falling.back().fromY = CellCentre(step.from.x, step.from.y).y;
            falling.back().way = {CellCentre(step.from.x, step.from.y), CellCentre(step.to.x, step.to.y)};
        }
        break;
    case StepKind::Absorb:
        // A block the merge takes on its way (a rising row still rising) lands as it passes its cell.
        for (Fall& fall : falling)
            if (fall.block.Get() == block) {
                fall.way = {block->transform().position()};
                for (BoardCell cell : step.path)
                    fall.way.push_back(CellCentre(cell.x, cell.y));
                fall.start = engine::Time::time();
                fall.seconds = SavedKeys::moveTime;
            }
        merge.Absorbing(*block, step, SavedKeys::moveTime);
        break;
    case StepKind::Grade:
        merge.Gathering(*block, SavedKeys::moveTime);
        break;
    case StepKind::Remove:
        if (step.chain > 0)
            merge.Gathering(*block, SavedKeys::moveTime);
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
    Vector3 at = CellCentre(x, y);
    if (Block* survivor = mapManager ? mapManager->BlockAt(x, y) : nullptr) {
        // A survivor that sinks meets its group below its cell.
        at = survivor->transform().position();
        const Color color = ColorOf(survivor->colorIndex);
        merge.Contact(*survivor, color);
        Particles::Burst(at, color, mergeSparks, 1.8f, 0.45f, sparksFrom);
        engine::Audio::Play(sound::Merge(chain));
    } else {
        // The last skin leaves the board in a shower of gold and white.
        merge.Vanish();
        Particles::Burst(at, gold, lastSkinSparks, 3.4f, 0.7f);
        Particles::Burst(at, Color::White(), lastSkinSparks / 2, 2.2f, 0.6f);
        engine::Audio::Play(sound::lastSkin);
    }
    if (mapManager)
        popup.Show(*mapManager, x, points, chain);
}

void BoardFeel::Destroyed(const Block& block)
{
    const Vector3 at = block.transform().position();
    Particles::Burst(at, ColorOf(block.colorIndex), 18, 2.6f, 0.5f);
    Particles::Burst(at, Color::White(), 8, 1.4f, 0.35f);
    engine::Audio::Play(sound::destroy);
}

Color BoardFeel::ColorOf(int value) const
{
    if (blockColors.empty())
        return Color::White();
    const int count = static_cast<int>(blockColors.size());
    return blockColors[static_cast<size_t>((value % count + count) % count)];
}

float BoardFeel::Progress(const Fall& fall)
{
    const double shown = engine::Time::time() - engine::Time::deltaTime() - fall.start;
    return std::clamp(static_cast<float>(shown / fall.seconds), 0.0f, 1.0f);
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
        // It lands when it reaches its cell (the last stretch of a fall may still be easing in).
        const float cellY = map.CellPosition(block->xPos, block->yPos).y;
        const float along = Progress(fall);
        const float height = fall.way.empty()
                                 ? block->transform().position().y
                                 : engine::Tween::Along(fall.way, engine::Evaluate(engine::Ease::Default, along)).y;
        if (std::abs(height - cellY) > arrived) {
            if (fall.way.empty() ? engine::Tween::IsMoving(block->gameObject()) : along < 1)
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
    engine::GameObject& flash = CellSprites::Show("SwapFlash", CellSprites::Filled(), Color{1, 1, 1, 0.85f}, 25);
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
    return feel;
}

} // namespace game
