/*
 * Keeps one tile's cell, value and picture in step with the board's two grids, isEmpty and blocks,
 * which are written together here. A new block draws its value in InitCreate and enters the grids
 * in GetPos. Drop then changes its row in the grids at once, while MoveBlock only animates the
 * object towards the cell already stored. A merge ends in UpdateGrade, which shows the new value
 * or frees the cell, and DestroySelf frees the cell outright.
 */
#include "game/board/Block.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tween.h"
#include "game/board/Background.h"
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
    // The default length gives way to the real skin count; with no skins it becomes 0 and SetText
    // leaves the sprite alone.
    if (mainControl)
        len = static_cast<int>(mainControl->numberSkins.size());
    ModeChoose();
}

void Block::ModeChoose()
{
    if (transform().childCount() == 0 || !mainControl)
        return;
    transform().GetChild(0)->gameObject().SetActive(mainControl->gameMode == GameMode::number);
}

void Block::InitCreate()
{
    if (!mainControl)
        return;
    MainControl& control = *mainControl;
    colorIndex = control.DrawValue(control.highNum);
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
        // Wraps into 0 to len - 1, negative values included: with len 20, 23 gives 3 and -1 gives
        // 19.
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
    // A value without a skin keeps the sprite shown before.
    if (colorIndex >= 0 && colorIndex < static_cast<int>(skins.size()))
        ShowSprite(skins[static_cast<size_t>(colorIndex)]);
}

void Block::GetPos()
{
    engine::Vector3 position = transform().position();
    engine::BoxCollider2D* hit = engine::Physics2D::OverlapPoint({position.x, position.y});
    Background* tile = hit ? hit->gameObject().GetComponent<Background>() : nullptr;
    if (!tile || !mapManager)
        return;
    MapManager& map = *mapManager;
    BoardCell cell = map.EntryCell({tile->xPos, tile->yPos});
    // Must come before the writes below, since an outside cell would index past the grids; nothing
    // has been entered yet, so nothing needs clearing.
    if (!Board::Inside(cell)) {
        Destroy(gameObject());
        return;
    }
    xPos = cell.x;
    yPos = cell.y;
    map.isEmpty[xPos][yPos] = false;
    map.blocks[xPos][yPos] = this;
}

void Block::Drop(int row)
{
    // Saved before yPos changes: SetEmptyState needs the old row to free it.
    previousYpos = yPos;
    isDrop = true;
    yPos = row;
    SetEmptyState();
}

void Block::SetEmptyState()
{
    MapManager& map = *mapManager;
    // The old cell is freed before the new one is filled, so a drop to the same row still leaves
    // the block entered.
    map.isEmpty[xPos][previousYpos] = true;
    map.blocks[xPos][previousYpos] = nullptr;
    map.isEmpty[xPos][yPos] = false;
    map.blocks[xPos][yPos] = this;
    previousYpos = yPos;
    isDrop = false;
}

void Block::SetPos(int x, int y)
{
    xPos = x;
    yPos = y;
}

void Block::MoveBlock()
{
    if (mapManager)
        engine::Tween::MoveTo(gameObject(), mapManager->CellPosition(xPos, yPos), GameDate::dropTime);
}

engine::TimedTask Block::SearchBomb()
{
    if (!mapManager)
        co_return;
    MapManager& map = *mapManager;
    // A block can stand in the search list after it has left its cell (the last domino skin
    // frees its cell before its object goes); searching from that cell would find nothing of
    // its own, so it only leaves the list.
    if (map.BlockAt(xPos, yPos) != this) {
        std::erase_if(map.secondDropBlockList, [this](const engine::Ref<Block>& b) { return b.Get() == this; });
        co_return;
    }
    co_await StartTask(map.SearchPossibleBomb(xPos, yPos));
}

void Block::UpdateGrade(const Step& grade)
{
    if (!mainControl)
        return;
    MainControl& control = *mainControl;
    colorIndex = grade.value;
    if (grade.kind == StepKind::Remove) {
        if (mapManager) {
            // The cell is free from here on, while the object still fades for vanishTime.
            mapManager->isEmpty[xPos][yPos] = true;
            mapManager->blocks[xPos][yPos] = nullptr;
        }
        engine::Tween::FadeTo(gameObject(), 0, vanishTime);
        Destroy(gameObject(), vanishTime);
        return;
    }
    if (control.gameMode == GameMode::number) {
        // highNum follows the largest value reached, and InitCreate draws new values with it.
        if (colorIndex > control.highNum)
            control.highNum = colorIndex;
        SetText();
        return;
    }
    if (colorIndex < static_cast<int>(control.skins.size()))
        ShowSprite(control.skins[static_cast<size_t>(colorIndex)]);
}

void Block::DestroySelf()
{
    Destroy(gameObject());
    if (!mapManager)
        return;
    mapManager->isEmpty[xPos][yPos] = true;
    mapManager->blocks[xPos][yPos] = nullptr;
}

} // namespace game
