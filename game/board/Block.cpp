/*
 * Keeps one block's picture and its entry in the map's grid in step with what the game decided. A
 * new block gets its value through InitCreate and its cell through GetPos; later falls and merges
 * change the grid at once, while tweens let the picture catch up. The grid entry at xPos, yPos is
 * therefore ahead of what is seen on screen.
 */
#include "game/board/Block.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/board/Board.h"
#include "game/board/GameDate.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"

namespace game {

namespace {
// How long the last domino skin takes to fade away before its object goes.
constexpr float vanishTime = 0.3f;
} // namespace

void Block::Awake() { spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>(); }

void Block::Start()
{
    if (mainControl)
        len = static_cast<int>(mainControl->numberSkins.size());
    ModeChoose();
}

// The first child is taken to be the number label; a block without children is left alone.
void Block::ModeChoose()
{
    if (transform().childCount() == 0 || !mainControl)
        return;
    transform().GetChild(0)->gameObject().SetActive(mainControl->gameMode == GameMode::number);
}

void Block::InitCreate(int value)
{
    colorIndex = value;
    SetSprite();
}

void Block::ShowSprite(const engine::SpritePtr& sprite)
{
    if (spriteRenderer)
        spriteRenderer->sprite = sprite;
}

void Block::SetText()
{
    if (mainControl && len > 0) {
        const auto& sprites = mainControl->numberSkins;
        // Wraps values past the last skin and keeps the index non-negative: with len 20, value 21
        // gives 1 and -1 gives 19. len may differ from the list's size before Start has run, hence
        // the check that follows.
        int index = ((colorIndex % len) + len) % len;
        if (index < static_cast<int>(sprites.size()))
            ShowSprite(sprites[static_cast<size_t>(index)]);
    }
    if (textMesh)
        textMesh->text = std::to_string(colorIndex + 1);
}

void Block::SetSprite()
{
    if (!mainControl)
        return;
    if (mainControl->gameMode == GameMode::number) {
        SetText();
        return;
    }
    const auto& skins = mainControl->skins;
    // A value outside the skin list leaves the sprite as it was.
    if (colorIndex >= 0 && colorIndex < static_cast<int>(skins.size()))
        ShowSprite(skins[static_cast<size_t>(colorIndex)]);
}

void Block::GetPos(BoardCell entry)
{
    if (!mapManager || !Board::Inside(entry)) {
        Destroy(gameObject());
        return;
    }
    xPos = entry.x;
    yPos = entry.y;
    mapManager->blocks[xPos][yPos] = this;
}

// Blocks of one column must drop lowest first. If those in rows 3 and 4 each fall one row and the
// upper goes first, the lower one then clears row 3, where the upper has just been entered.
void Block::Drop(int row)
{
    previousYpos = yPos;
    isDrop = true;
    yPos = row;
    SetEmptyState();
}

void Block::SetEmptyState()
{
    // The old cell is cleared before the new one is written, so a drop to the same row keeps its
    // entry.
    MapManager& map = *mapManager;
    map.blocks[xPos][previousYpos] = nullptr;
    map.blocks[xPos][yPos] = this;
    previousYpos = yPos;
    isDrop = false;
}

void Block::SetPos(int x, int y)
{
    xPos = x;
    yPos = y;
}

// Reads the cell at the moment of the call, so Drop or SetPos has to come first.
void Block::MoveBlock()
{
    if (mapManager)
        engine::Tween::MoveTo(gameObject(), mapManager->CellPosition(xPos, yPos), GameDate::dropTime);
}

engine::TimedTask Block::SearchBomb()
{
    if (mapManager)
        co_await StartTask(mapManager->SearchPossibleBomb(xPos, yPos));
}

void Block::UpdateGrade(const Step& grade)
{
    colorIndex = grade.value;
    // The cell is freed now so that other blocks can take it during the fade. Returning early
    // keeps the old picture on the fading block.
    if (grade.kind == StepKind::Remove) {
        if (mapManager)
            mapManager->blocks[xPos][yPos] = nullptr;
        engine::Tween::FadeTo(gameObject(), 0, vanishTime);
        Destroy(gameObject(), vanishTime);
        return;
    }
    SetSprite();
}

void Block::DestroySelf()
{
    Destroy(gameObject());
    if (mapManager)
        mapManager->blocks[xPos][yPos] = nullptr;
}

} // namespace game
