/*
 * Turns the game's piece into block objects and passes the player's moves and turns on to the
 * game. CreateBlockList builds the blocks and their carrier, and RotateBlockList later repositions
 * those same blocks by entry number. The shape questions are answered from the game's piece on
 * each call, so no second copy of the shape can drift from it; they need table to be set.
 */
#include "game/board/BlockCreator.h"

#include "engine/core/GameObject.h"
#include "game/board/Block.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"

namespace game {

engine::Ref<BlockCreator> BlockCreator::instance;

void BlockCreator::Awake()
{
    instance = this;
    // The shape window is square, so its height follows its width.
    subHeight = blockWidth;
}

int BlockCreator::startXpos() const { return InPlay().StartX(); }

const Piece::Grid& BlockCreator::blockShapeArray() const { return InPlay().Cells(); }

void BlockCreator::CreateBlockList()
{
    if (!table || !mapManager)
        return;
    const Piece& piece = InPlay();
    blockIndex = piece.Shape();
    createdBlockList.clear();
    // The empty entry 0 lets the list be indexed by the piece's own numbering, which starts at 1.
    createdBlockList.emplace_back();
    for (int e = 1; e <= static_cast<int>(piece.Values().size()); ++e) {
        const BoardCell cell = piece.CellOf(e);
        engine::GameObject& object = Instantiate(childBlock, mapManager->CellPosition(cell.x, cell.y));
        Block* block = object.GetComponent<Block>();
        mapManager->presentBlockList.push_back(block);
        // Entry e takes value e - 1: a piece of two values makes entries 1 and 2 from values 0 and
        // 1.
        if (block)
            block->InitCreate(piece.Values()[static_cast<size_t>(e - 1)]);
        createdBlockList.push_back(&object.transform());
    }
    // The blocks are placed first and parented afterwards with their world positions kept, so the
    // carrier at the origin does not shift them.
    engine::GameObject& carrier = Instantiate(parentBlock, {0, 0, 0});
    parentTransform = &carrier.transform();
    for (size_t e = 1; e < createdBlockList.size(); ++e)
        if (createdBlockList[e])
            createdBlockList[e]->SetParent(&carrier.transform(), true);
    if (mainControl)
        mainControl->SetBlock(carrier.transform());
}

// A missing table counts as a refused move. Only the game's piece changes here; the blocks'
// transforms are not touched.
bool BlockCreator::MoveBlocks(int d) { return table && table->Apply(Intent::Move(d)).accepted; }

// The game turns the piece first; the blocks are moved only when it accepts, since their new cells
// are read back from it.
void BlockCreator::RotateBlockList()
{
    if (!table || !table->Apply(Intent::Turn()).accepted)
        return;
    CreateRotateBlock();
}

void BlockCreator::CreateRotateBlock()
{
    if (!mapManager)
        return;
    const Piece& piece = InPlay();
    for (int e = 1; e < static_cast<int>(createdBlockList.size()); ++e) {
        const BoardCell cell = piece.CellOf(e);
        // An entry without a cell comes back with a negative x, and its block stays where it is.
        if (createdBlockList[static_cast<size_t>(e)] && cell.x >= 0)
            createdBlockList[static_cast<size_t>(e)]->SetPosition(mapManager->CellPosition(cell.x, cell.y));
    }
}

int BlockCreator::GetDownZeroRowNum() const { return InPlay().GetDownZeroRowNum(); }

// The copy is independent of the piece, so later turns do not change it.
std::vector<std::vector<int>> BlockCreator::CopyShapeArray() const
{
    std::vector<std::vector<int>> m;
    for (const auto& row : InPlay().CopyShapeArray())
        m.emplace_back(row.begin(), row.end());
    return m;
}

int BlockCreator::GetMaxSide() const { return InPlay().GetMaxSide(); }

int BlockCreator::GetMinSide() const { return InPlay().GetMinSide(); }

int BlockCreator::GetLeftColumnNum() const { return InPlay().GetLeftColumnNum(); }

// Values are joined without a separator: the row 0, 1, 2 becomes "012", and 1, 12 becomes "112".
std::vector<std::string> BlockCreator::PrintBlockArr(const std::vector<std::vector<int>>& grid)
{
    std::vector<std::string> rows;
    for (const auto& row : grid) {
        std::string text;
        for (int value : row)
            text += std::to_string(value);
        rows.push_back(text);
    }
    return rows;
}

} // namespace game
