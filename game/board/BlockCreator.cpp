#include "game/board/BlockCreator.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "game/board/Block.h"
#include "game/board/GameDate.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"

namespace game {

engine::Ref<BlockCreator> BlockCreator::instance;

void BlockCreator::Awake()
{
    instance = this;
    subHeight = blockWidth;
    blockShapeArray.assign(static_cast<size_t>(blockWidth), std::vector<int>(static_cast<size_t>(width), 0));
}

void BlockCreator::ResetBlockShapeArray()
{
    for (auto& row : blockShapeArray)
        std::fill(row.begin(), row.end(), 0);
}

void BlockCreator::CopyArray(int shape)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            blockShapeArray[startYpos + r][startXpos + c] = GameDate::blockMartix[shape][r][c];
}

int BlockCreator::GetDownZeroRowNum() const
{
    int k = 0;
    for (int r = 2; r >= 0; --r) {
        for (int c = 0; c < 3; ++c)
            if (blockShapeArray[startYpos + r][startXpos + c] != 0)
                return k;
        ++k;
    }
    return k;
}

engine::Vector3 BlockCreator::PlacementPosition(int r, int c, int k) const
{
    if (!mapManager)
        return {};
    return mapManager->CellPosition(startXpos + c, GameDate::height + startYpos + blockWidth - 1 - r - k);
}

const BlockCreator::NextPiece& BlockCreator::DrawNextPiece(int top)
{
    if (nextPiece)
        return *nextPiece;
    NextPiece piece;
    piece.shape = mainControl ? mainControl->DrawShape() : 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (GameDate::blockMartix[piece.shape][r][c] != 0 && mainControl)
                piece.values.push_back(mainControl->DrawValue(top));
    nextPiece = piece;
    return *nextPiece;
}

void BlockCreator::CreateBlockList(int shape)
{
    std::optional<NextPiece> drawn;
    drawn.swap(nextPiece);
    ResetBlockShapeArray();
    createdBlockList.clear();
    createdBlockList.emplace_back();
    blockIndex = shape;
    CopyArray(shape);
    int k = GetDownZeroRowNum();
    int n = 0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            int& entry = blockShapeArray[startYpos + r][startXpos + c];
            if (entry == 0)
                continue;
            engine::GameObject& object = Instantiate(childBlock, PlacementPosition(r, c, k));
            Block* block = object.GetComponent<Block>();
            if (mapManager)
                mapManager->presentBlockList.push_back(block);
            if (block && drawn && static_cast<size_t>(n) < drawn->values.size()) {
                block->colorIndex = drawn->values[static_cast<size_t>(n)];
                block->SetSprite();
            } else if (block) {
                block->InitCreate();
            }
            createdBlockList.push_back(&object.transform());
            ++n;
            entry = n;
        }
    }
    engine::GameObject& carrier = Instantiate(parentBlock, {0, 0, 0});
    parentTransform = &carrier.transform();
    for (size_t e = 1; e < createdBlockList.size(); ++e)
        if (createdBlockList[e])
            createdBlockList[e]->SetParent(&carrier.transform(), true);
    if (mainControl)
        mainControl->SetBlock(carrier.transform());
}

int BlockCreator::GetMaxSide() const
{
    int side = -1;
    for (const auto& row : blockShapeArray)
        for (int c = 0; c < width; ++c)
            if (row[c] != 0 && c > side)
                side = c;
    return side;
}

int BlockCreator::GetMinSide() const
{
    int side = width;
    for (const auto& row : blockShapeArray)
        for (int c = 0; c < width; ++c)
            if (row[c] != 0 && c < side)
                side = c;
    return side;
}

std::vector<std::vector<int>> BlockCreator::CopyShapeArray() const
{
    std::vector<std::vector<int>> m(3, std::vector<int>(3, 0));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r][c] = blockShapeArray[startYpos + r][startXpos + c];
    return m;
}

bool BlockCreator::MoveBlocks(int d)
{
    if (d > 0 && GetMaxSide() >= width - 1)
        return false;
    if (d < 0 && GetMinSide() <= 0)
        return false;
    std::vector<std::vector<int>> m = CopyShapeArray();
    int old = startXpos;
    int moved = old + d;
    startXpos = moved;
    if (moved + blockWidth > width) {
        startXpos = width - blockWidth;
        MoveBlockShapeArrayOverBorder(m, d, old);
    } else if (moved >= 0) {
        MoveBlockShapeArray(m);
    } else {
        startXpos = 0;
        MoveBlockShapeArrayOverBorder2(m, d, old);
    }
    return true;
}

void BlockCreator::MoveBlockShapeArray(const std::vector<std::vector<int>>& m)
{
    ResetBlockShapeArray();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            blockShapeArray[startYpos + r][startXpos + c] = m[r][c];
}

void BlockCreator::MoveBlockShapeArrayOverBorder(const std::vector<std::vector<int>>& m, int d, int old)
{
    ResetBlockShapeArray();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3 && old + d + c <= width - 1; ++c)
            blockShapeArray[startYpos + r][old + d + c] = m[r][c];
}

void BlockCreator::MoveBlockShapeArrayOverBorder2(const std::vector<std::vector<int>>& m, int d, int old)
{
    ResetBlockShapeArray();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (old + d + c >= 0)
                blockShapeArray[startYpos + r][old + d + c] = m[r][c];
}

void BlockCreator::RotateBlockList()
{
    RotateBlock();
    CreateRotateBlock();
}

void BlockCreator::RotateBlock()
{
    int t[3][3] = {};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t[c][2 - r] = blockShapeArray[startYpos + r][startXpos + c];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            blockShapeArray[startYpos + r][startXpos + c] = t[r][c];
}

void BlockCreator::CreateRotateBlock()
{
    int k = GetDownZeroRowNum();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            int e = blockShapeArray[startYpos + r][startXpos + c];
            if (e == 0 || e >= static_cast<int>(createdBlockList.size()) || !createdBlockList[e])
                continue;
            createdBlockList[e]->SetPosition(PlacementPosition(r, c, k));
        }
    }
}

void BlockCreator::SetCreateBlockListColor(const std::vector<std::string>& texts)
{
    if (!mapManager)
        return;
    const auto& piece = mapManager->presentBlockList;
    for (size_t i = 0; i < piece.size() && i < texts.size(); ++i) {
        const std::string& text = texts[i];
        int value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || !piece[i])
            continue;
        piece[i]->colorIndex = value;
        piece[i]->SetSprite();
    }
}

int BlockCreator::GetLeftColumnNum() const
{
    int count = 0;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            if (blockShapeArray[startYpos + r][startXpos + c] != 0)
                return count;
        ++count;
    }
    return count;
}

bool BlockCreator::ResetStartX()
{
    if (startXpos < 0) {
        startXpos = 0;
        return true;
    }
    if (startXpos > width - blockWidth) {
        startXpos = width - blockWidth;
        return true;
    }
    return false;
}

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
