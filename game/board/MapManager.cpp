#include "game/board/MapManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "game/board/Background.h"
#include "game/board/BlockCreator.h"
#include "game/board/MainControl.h"
#include "game/save/GameDateSaveLoad.h"
#include "game/save/SavedKeys.h"
#include "game/screens/UIManager.h"
#include "game/tools/ToolManager.h"

namespace game {

engine::Ref<MapManager> MapManager::instance;

namespace {
// A path back to the start cell longer than this is cut short.
constexpr int maxPathPoints = 21;
} // namespace

void MapManager::Awake()
{
    instance = this;
    int rows = height + GameDate::blockWidth;
    isEmpty.assign(static_cast<size_t>(width), std::vector<bool>(static_cast<size_t>(rows), true));
    isFinded.assign(static_cast<size_t>(width), std::vector<bool>(static_cast<size_t>(rows), false));
    blocks.assign(static_cast<size_t>(width), std::vector<engine::Ref<Block>>(static_cast<size_t>(rows)));
    blockListsForSearch.assign(static_cast<size_t>(width * rows), {});
}

void MapManager::Start()
{
    CreateBackgroudTiles();
    if (!BlockCreator::instance)
        return;
    BlockCreator& creator = *BlockCreator::instance;
    if (engine::Settings::GetInt(SavedKeys::keyIsGameover, 1) != 0) {
        creator.CreateBlockList(engine::Random::Range(0, blockCount));
        return;
    }
    // A damaged save file has been put aside: a new game, as when there is nothing to resume.
    if (GameDateSaveLoad::instance && !GameDateSaveLoad::instance->LoadDate()) {
        creator.CreateBlockList(engine::Random::Range(0, blockCount));
        return;
    }
    if (MainControl::instance)
        MainControl::instance->isLoadDate = true;
    creator.CreateBlockList(creator.blockIndex);
    if (GameDateSaveLoad::instance)
        creator.SetCreateBlockListColor(GameDateSaveLoad::instance->colorList);
    if (ToolManager::instance)
        ToolManager::instance->SetToolCoins();
}

engine::Vector3 MapManager::CellPosition(int x, int y) const { return {x * xoffset, startY + y * yoffset, 0}; }

Block* MapManager::BlockAt(int x, int y) const
{
    if (IsOverBound(x, y))
        return nullptr;
    return blocks[static_cast<size_t>(x)][static_cast<size_t>(y)].Get();
}

void MapManager::CreateBackgroudTiles()
{
    auto lay = [this](int y) {
        for (int x = 0; x < width; ++x) {
            engine::Vector3 position = CellPosition(x, y);
            position.z = 1;
            engine::GameObject& tile = Instantiate(backgroundTile, position);
            if (auto* background = tile.GetComponent<Background>())
                background->SetPos(x, y);
        }
    };
    for (int y = 0; y < height; ++y)
        lay(y);
    for (int y = height; y < height + GameDate::blockWidth; ++y)
        lay(y);
}

bool MapManager::IsOverBound(int x, int y) const
{
    return x < 0 || y < 0 || x >= width || y >= height + GameDate::blockWidth;
}

void MapManager::ResetFindedState()
{
    for (auto& column : isFinded)
        std::fill(column.begin(), column.end(), false);
}

engine::TimedTask MapManager::SearchPossibleBomb(int startX, int startY)
{
    if (isFinded[startX][startY])
        co_return;
    int blockIndexs = startX + startY * width;
    int head = 0;
    int tail = 1;
    Block* start = BlockAt(startX, startY);
    if (!start)
        co_return;
    int value = start->colorIndex;
    auto& group = blockListsForSearch[static_cast<size_t>(blockIndexs)];
    group.clear();
    start->step = 1;
    group.push_back(start);
    isFinded[startX][startY] = true;
    while (head < tail) {
        Block& current = *group[static_cast<size_t>(head)];
        int sX = current.xPos;
        int sY = current.yPos;
        for (const auto& offset : oneStep) {
            int nextX = sX + offset[0];
            int nextY = sY + offset[1];
            if (IsOverBound(nextX, nextY) || isFinded[nextX][nextY] || isEmpty[nextX][nextY])
                continue;
            Block* next = BlockAt(nextX, nextY);
            if (!next || next->colorIndex != value)
                continue;
            isFinded[nextX][nextY] = true;
            next->previousX = sX;
            next->previousY = sY;
            next->step = current.step + 1;
            group.push_back(next);
            ++tail;
        }
        ++head;
    }
    co_await StartTask(DoMove(startX, startY));
}

engine::TimedTask MapManager::DoMove(int startX, int startY)
{
    int blockIndex = startX + startY * width;
    // A copy: a later search from the same cell must not change the group under this merge.
    std::vector<engine::Ref<Block>> group = blockListsForSearch[static_cast<size_t>(blockIndex)];
    int count = static_cast<int>(group.size());
    for (const auto& member : group) {
        auto found = std::find(secondDropBlockList.begin(), secondDropBlockList.end(), member);
        if (found != secondDropBlockList.end())
            secondDropBlockList.erase(found);
    }
    if (count < GameDate::tagetBombNum)
        co_return;
    GameDate::isBombed = true;
    ++mergeCount;
    struct Cell {
        int x;
        int y;
    };
    std::vector<Cell> absorbed;
    for (int i = count - 1; i >= 1; --i) {
        Block* member = group[static_cast<size_t>(i)].Get();
        if (!member)
            continue;
        absorbed.push_back({member->xPos, member->yPos});
        engine::Tween::MovePath(member->gameObject(), StoreArray(member->xPos, member->yPos, startX, startY),
                                SavedKeys::moveTime);
        Destroy(member->gameObject(), SavedKeys::moveTime);
    }
    co_await engine::WaitSeconds{SavedKeys::moveTime};
    for (const Cell& cell : absorbed) {
        if (Block* member = BlockAt(cell.x, cell.y)) {
            mergePoints += member->colorIndex * 10;
            if (UIManager::instance)
                UIManager::instance->AddScore(member->colorIndex * 10);
        }
        isEmpty[cell.x][cell.y] = true;
        blocks[cell.x][cell.y] = nullptr;
    }
    if (Block* survivor = BlockAt(startX, startY))
        survivor->UpdateGrade();
    if (Block* survivor = BlockAt(startX, startY))
        secondDropBlockList.push_back(survivor);
}

std::vector<engine::Vector3> MapManager::StoreArray(int startX, int startY, int endX, int endY)
{
    std::vector<engine::Vector3> points;
    int x = startX;
    int y = startY;
    for (int i = 0; i < maxPathPoints; ++i) {
        points.push_back(CellPosition(x, y));
        if (x == endX && y == endY)
            return points;
        Block* here = BlockAt(x, y);
        if (!here)
            return points;
        int nextX = here->previousX;
        y = here->previousY;
        x = nextX;
    }
    engine::Debug::Log("max break");
    return points;
}

void MapManager::DropAllCheck()
{
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height + GameDate::blockWidth; ++y) {
            Block* block = BlockAt(x, y);
            if (!block)
                continue;
            block->Drop();
            if (!block->isDrop)
                continue;
            if (MainControl::instance)
                MainControl::instance->haveDroped = true;
            if (std::find(secondDropBlockList.begin(), secondDropBlockList.end(), block) == secondDropBlockList.end())
                secondDropBlockList.push_back(block);
            block->SetEmptyState();
        }
    }
}

void MapManager::DropPresentBlocks()
{
    for (int x = 0; x < width; ++x) {
        for (int y = height; y < height + GameDate::blockWidth; ++y) {
            Block* block = BlockAt(x, y);
            if (!block)
                continue;
            block->Drop();
            block->SetEmptyState();
        }
    }
}

void MapManager::LiftRowBlock()
{
    if (!MainControl::instance || MainControl::instance->IsSettling() || !BlockCreator::instance)
        return;
    // A picked tool holds cells it has chosen and settles the board itself when it is done.
    if (ToolManager::instance && (ToolManager::instance->isPickTool || ToolManager::instance->isToolRunning))
        return;
    for (int i = height - 1; i >= 0; --i) {
        for (int x = 0; x < width; ++x) {
            Block* block = BlockAt(x, i);
            if (!block)
                continue;
            block->previousYpos = block->yPos;
            block->yPos += 1;
            block->MoveBlock();
            blocks[x][i + 1] = block;
            blocks[x][i] = nullptr;
            isEmpty[x][i] = true;
            isEmpty[x][i + 1] = false;
        }
    }
    // The new row draws its values like a new piece and is searched like a dropped one.
    for (int x = 0; x < width; ++x) {
        engine::GameObject& object = Instantiate(BlockCreator::instance->childBlock, CellPosition(x, 0));
        Block* block = object.GetComponent<Block>();
        if (!block)
            continue;
        blocks[x][0] = block;
        block->SetPos(x, 0);
        isEmpty[x][0] = false;
        block->InitCreate();
        secondDropBlockList.push_back(block);
    }
    StartTask(LiftedBombCheck());
}

engine::TimedTask MapManager::LiftedBombCheck()
{
    MainControl::SettleScope scope(*MainControl::instance);
    co_await engine::EndOfFrame{};
    if (!MainControl::instance)
        co_return;
    ResetFindedState();
    DropAllCheck();
    StartTask(MainControl::instance->SecondBombCheck());
}

} // namespace game
