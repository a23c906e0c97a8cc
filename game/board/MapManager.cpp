#include "game/board/MapManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "game/board/Background.h"
#include "game/board/BlockCreator.h"
#include "game/board/MainControl.h"
#include "game/feel/BoardFeel.h"
#include "game/save/GameDateSaveLoad.h"
#include "game/save/SavedKeys.h"
#include "game/screens/UIManager.h"
#include "game/tools/ToolManager.h"

namespace game {

engine::Ref<MapManager> MapManager::instance;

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
    if (!blockCreator)
        return;
    BlockCreator& creator = *blockCreator;
    if (engine::Settings::GetInt(SavedKeys::keyIsGameover, 1) != 0) {
        creator.CreateBlockList(mainControl ? mainControl->DrawShape() : 0);
        return;
    }
    // A damaged save file has been put aside: a new game, as when there is nothing to resume.
    if (gameDateSaveLoad && !gameDateSaveLoad->LoadDate()) {
        creator.CreateBlockList(mainControl ? mainControl->DrawShape() : 0);
        return;
    }
    if (mainControl)
        mainControl->isLoadDate = true;
    creator.CreateBlockList(creator.blockIndex);
    if (gameDateSaveLoad)
        creator.SetCreateBlockListColor(gameDateSaveLoad->colorList);
    if (toolManager)
        toolManager->SetToolCoins();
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

Board MapManager::Model(std::vector<engine::Ref<Block>>& named) const
{
    int skins = 0;
    if (mainControl && mainControl->gameMode == GameMode::domino)
        skins = static_cast<int>(mainControl->skins.size());
    Board board(GameDate::tagetBombNum, skins);
    named.clear();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height + GameDate::blockWidth; ++y)
            if (Block* block = BlockAt(x, y)) {
                board.Add({x, y}, block->colorIndex);
                named.push_back(block);
            }
    return board;
}

BoardCell MapManager::EntryCell(BoardCell spawn) const
{
    std::vector<engine::Ref<Block>> named;
    return Model(named).Entry(spawn);
}

std::vector<int> MapManager::Ids(const std::vector<engine::Ref<Block>>& list,
                                 const std::vector<engine::Ref<Block>>& named) const
{
    std::vector<int> ids;
    for (const engine::Ref<Block>& block : list) {
        if (!block || BlockAt(block->xPos, block->yPos) != block.Get())
            continue;
        auto found = std::find(named.begin(), named.end(), block);
        if (found != named.end())
            ids.push_back(static_cast<int>(found - named.begin()));
    }
    return ids;
}

void MapManager::BeginTurn(const Board& after, const std::vector<Step>& steps, bool drawsPiece)
{
    int score = uiManager ? uiManager->score : 0;
    int highNum = mainControl ? mainControl->highNum : 0;
    bool number = mainControl && mainControl->gameMode == GameMode::number;
    for (const Step& step : steps)
        if (number && step.kind == StepKind::Grade)
            highNum = std::max(highNum, step.value);
    int64_t total = static_cast<int64_t>(score) + after.score;
    turnEnd = TurnEnd{after, static_cast<int>(std::min<int64_t>(total, INT32_MAX)), highNum, drawsPiece};
}

MapManager::TurnEnd MapManager::Resting() const
{
    if (turnEnd)
        return *turnEnd;
    std::vector<engine::Ref<Block>> named;
    return {Model(named), uiManager ? uiManager->score : 0,
            mainControl ? mainControl->highNum : 0};
}

engine::TimedTask MapManager::SearchPossibleBomb(int startX, int startY)
{
    if (IsOverBound(startX, startY) || isFinded[startX][startY])
        co_return;
    std::vector<engine::Ref<Block>> named;
    Board board = Model(named);
    std::vector<int> found = board.Group({startX, startY});
    if (found.empty())
        co_return;
    auto& group = blockListsForSearch[static_cast<size_t>(startX + startY * width)];
    group.clear();
    for (int id : found) {
        Block& block = *named[static_cast<size_t>(id)];
        BoardCell from = board.Previous(id);
        block.previousX = from.x;
        block.previousY = from.y;
        Block* before = id == found.front() ? nullptr : BlockAt(from.x, from.y);
        block.step = before ? before->step + 1 : 1;
        isFinded[block.xPos][block.yPos] = true;
        group.push_back(&block);
    }
    co_await StartTask(DoMove(startX, startY));
}

engine::TimedTask MapManager::DoMove(int startX, int startY)
{
    int blockIndex = startX + startY * width;
    for (const auto& member : blockListsForSearch[static_cast<size_t>(blockIndex)]) {
        auto found = std::find(secondDropBlockList.begin(), secondDropBlockList.end(), member);
        if (found != secondDropBlockList.end())
            secondDropBlockList.erase(found);
    }
    std::vector<engine::Ref<Block>> named;
    Board board = Model(named);
    std::vector<int> list;
    std::vector<Step> steps = board.Merge(board.Group({startX, startY}), list);
    co_await StartTask(PlayMerge(steps, named));
    if (Block* survivor = BlockAt(startX, startY))
        secondDropBlockList.push_back(survivor);
}

engine::TimedTask MapManager::PlayMerge(std::vector<Step> steps, std::vector<engine::Ref<Block>> named)
{
    auto member = [&named](const Step& step) { return named[static_cast<size_t>(step.block)].Get(); };
    if (std::none_of(steps.begin(), steps.end(), [](const Step& s) { return s.kind == StepKind::Absorb; }))
        co_return;
    GameDate::isBombed = true;
    ++mergeCount;
    BoardFeel::Merging(steps, named);
    const int64_t pointsBefore = mergePoints;
    for (const Step& step : steps) {
        if (step.kind != StepKind::Absorb)
            continue;
        if (step.path.back() != step.to)
            engine::Debug::Log("max break");
        Block* absorbed = member(step);
        if (!absorbed)
            continue;
        std::vector<engine::Vector3> points;
        for (BoardCell cell : step.path)
            points.push_back(CellPosition(cell.x, cell.y));
        engine::Tween::MovePath(absorbed->gameObject(), points, SavedKeys::moveTime);
        Destroy(absorbed->gameObject(), SavedKeys::moveTime);
    }
    co_await engine::WaitSeconds{SavedKeys::moveTime};
    for (const Step& step : steps) {
        if (step.kind == StepKind::Absorb) {
            if (BlockAt(step.from.x, step.from.y)) {
                mergePoints += step.points;
                if (uiManager)
                    uiManager->AddScore(step.points);
            }
            isEmpty[step.from.x][step.from.y] = true;
            blocks[step.from.x][step.from.y] = nullptr;
        } else if (Block* survivor = BlockAt(step.from.x, step.from.y)) {
            survivor->UpdateGrade(step);
            BoardFeel::Merged(step.from.x, step.from.y, static_cast<int>(mergePoints - pointsBefore));
        }
    }
}

void MapManager::PlayFalls(const std::vector<Step>& falls, const std::vector<engine::Ref<Block>>& named)
{
    for (const Step& step : falls)
        if (Block* block = named[static_cast<size_t>(step.block)].Get())
            block->Drop(step.to.y);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height + GameDate::blockWidth; ++y)
            if (Block* block = BlockAt(x, y))
                block->MoveBlock();
    if (!falls.empty() && mainControl)
        mainControl->haveDroped = true;
}

std::vector<engine::Vector3> MapManager::StoreArray(int startX, int startY, int endX, int endY)
{
    std::vector<engine::Ref<Block>> named;
    Board board = Model(named);
    board.Group({endX, endY});
    std::vector<BoardCell> path = board.Path({startX, startY}, {endX, endY});
    if (static_cast<int>(path.size()) == Board::maxPathPoints && !(path.back() == BoardCell{endX, endY}))
        engine::Debug::Log("max break");
    std::vector<engine::Vector3> points;
    for (BoardCell cell : path)
        points.push_back(CellPosition(cell.x, cell.y));
    return points;
}

void MapManager::DropAllCheck()
{
    std::vector<engine::Ref<Block>> named;
    Board board = Model(named);
    std::vector<int> list = Ids(secondDropBlockList, named);
    std::vector<Step> falls = board.Fall(list);
    PlayFalls(falls, named);
    for (const Step& step : falls)
        if (std::find(secondDropBlockList.begin(), secondDropBlockList.end(), named[static_cast<size_t>(step.block)]) ==
            secondDropBlockList.end())
            secondDropBlockList.push_back(named[static_cast<size_t>(step.block)]);
}

void MapManager::DropPresentBlocks()
{
    std::vector<engine::Ref<Block>> named;
    Board board = Model(named);
    for (const Step& step : board.Land())
        if (Block* block = named[static_cast<size_t>(step.block)].Get()) {
            block->Drop(step.to.y);
            block->MoveBlock();
        }
}

void MapManager::LiftRowBlock()
{
    if (!mainControl || mainControl->IsSettling() || !blockCreator)
        return;
    // A picked tool holds cells it has chosen and settles the board itself when it is done.
    if (toolManager && (toolManager->isPickTool || toolManager->isToolRunning))
        return;
    std::vector<engine::Ref<Block>> named;
    Board board = Model(named);
    // The new row draws its values like a new piece and is searched like a dropped one.
    std::vector<int> values;
    for (int x = 0; x < width; ++x) {
        engine::GameObject& object = Instantiate(blockCreator->childBlock, CellPosition(x, 0));
        Block* block = object.GetComponent<Block>();
        if (!block)
            continue;
        block->InitCreate();
        values.push_back(block->colorIndex);
        named.push_back(block);
    }
    std::vector<Step> steps = board.Rise(values);
    BeginTurn(board, steps);
    for (const Step& step : steps) {
        if (step.kind != StepKind::Rise)
            break;
        Block* block = named[static_cast<size_t>(step.block)].Get();
        if (step.from == step.to) {
            blocks[step.to.x][step.to.y] = block;
            block->SetPos(step.to.x, step.to.y);
            isEmpty[step.to.x][step.to.y] = false;
            secondDropBlockList.push_back(block);
            continue;
        }
        block->previousYpos = block->yPos;
        block->yPos = step.to.y;
        block->MoveBlock();
        blocks[step.to.x][step.to.y] = block;
        blocks[step.from.x][step.from.y] = nullptr;
        isEmpty[step.from.x][step.from.y] = true;
        isEmpty[step.to.x][step.to.y] = false;
    }
    StartTask(LiftedBombCheck());
}

engine::TimedTask MapManager::LiftedBombCheck()
{
    MainControl::SettleScope scope(*mainControl);
    co_await engine::EndOfFrame{};
    if (!mainControl)
        co_return;
    ResetFindedState();
    DropAllCheck();
    StartTask(SettleLiftedRow());
}

engine::TimedTask MapManager::SettleLiftedRow()
{
    if (mainControl)
        co_await StartTask(mainControl->SecondBombCheck());
    EndTurn();
}

} // namespace game
