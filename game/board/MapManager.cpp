/*
 * Plays a turn that the game has already resolved back as moving sprites. ShowGame builds a sprite
 * for each block on the board; after that, the playback methods take steps of their own kind from
 * the front of the table's turn, move the matching sprites and call Played, so that the next
 * method finds its own kind upcoming. Steps name blocks by id, which sprites resolves, while
 * blocks records who stands in each cell. DoMove hands fallingEarly to DropAllCheck, so a fall
 * begun during a merge is not started twice. Awake has to size the grid before Start fills it.
 */
#include "game/board/MapManager.h"

#include <algorithm>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tween.h"
#include "game/board/Background.h"
#include "game/board/BlockCreator.h"
#include "game/board/Board.h"
#include "game/board/MainControl.h"

namespace game {

engine::Ref<MapManager> MapManager::instance;

namespace {
// A block farther than this from its cell, in world units, is on its way there (the last frame of a move may still
// be easing in by less).
constexpr float onItsWay = 0.05f;
} // namespace

void MapManager::Awake()
{
    instance = this;
    // The spawn rows need cells too: 8 visible rows and 3 spawn rows give 11 per column, 77 cells
    // over 7 columns.
    int rows = height + GameDate::blockWidth;
    blocks.assign(static_cast<size_t>(width), std::vector<engine::Ref<Block>>(static_cast<size_t>(rows)));
}

void MapManager::Start()
{
    CreateBackgroudTiles();
    ShowGame();
}

void MapManager::ShowGame()
{
    if (!table || !blockCreator)
        return;
    // Cells are not reset here. A cell that the new board leaves empty keeps its Ref to a
    // destroyed block, and counts as empty because Get then gives nullptr.
    for (auto& column : blocks)
        for (auto& cell : column)
            if (Block* block = cell.Get())
                engine::Object::DestroyImmediate(block->gameObject());
    for (const auto& piece : presentBlockList)
        if (Block* block = piece.Get())
            engine::Object::DestroyImmediate(block->gameObject());
    if (blockCreator->parentTransform)
        engine::Object::DestroyImmediate(blockCreator->parentTransform->gameObject());
    presentBlockList.clear();
    // Ids index this list directly, so entries from the board shown before must not answer for the
    // new board's ids.
    sprites.clear();
    const Board& board = table->Game().GetBoard();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height + GameDate::blockWidth; ++y)
            if (int id = board.At({x, y}); id >= 0)
                blocks[static_cast<size_t>(x)][static_cast<size_t>(y)] = Make(id, {x, y}, board.Value(id));
    blockCreator->CreateBlockList();
}

// Column 0 lies at x 0. With the default startY of minus 8 cell heights, row 0 is at -8 heights
// and row 8, the first spawn row, is at y 0.
engine::Vector3 MapManager::CellPosition(int x, int y) const { return {x * xoffset, startY + y * yoffset, 0}; }

Block* MapManager::BlockAt(int x, int y) const
{
    // The bounds test has to come first: the grid is indexed unchecked, and a negative coordinate
    // would turn into a huge index.
    if (IsOverBound(x, y))
        return nullptr;
    return blocks[static_cast<size_t>(x)][static_cast<size_t>(y)].Get();
}

Block* MapManager::Sprite(int id) const
{
    return id >= 0 && id < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(id)].Get() : nullptr;
}

Block* MapManager::Make(int id, BoardCell cell, int value)
{
    engine::GameObject& object = Instantiate(blockCreator->childBlock, CellPosition(cell.x, cell.y));
    Block* block = object.GetComponent<Block>();
    if (!block)
        return nullptr;
    block->SetPos(cell.x, cell.y);
    block->InitCreate(value);
    // Registering the id is what lets later steps find this sprite. Placing it in the blocks grid
    // is left to the caller, since a rising row makes its sprites before row 0 is free.
    Name(id, block);
    return block;
}

void MapManager::Name(int id, Block* block)
{
    if (id < 0)
        return;
    // Ids may arrive with gaps: naming id 12 in a list of 10 grows it to 13, and slots 10 and 11
    // stay empty, so Sprite gives nullptr for them.
    if (id >= static_cast<int>(sprites.size()))
        sprites.resize(static_cast<size_t>(id) + 1);
    sprites[static_cast<size_t>(id)] = block;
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
    // The spawn rows get tiles as well, so CellUnder can also resolve a point above the visible
    // board.
    for (int y = height; y < height + GameDate::blockWidth; ++y)
        lay(y);
}

bool MapManager::IsOverBound(int x, int y) const { return !Board::Inside({x, y}); }

std::optional<BoardCell> MapManager::CellUnder(engine::Vector2 point) const
{
    engine::BoxCollider2D* hit = engine::Physics2D::OverlapPoint(point);
    if (!hit || hit->gameObject().tag != "background")
        return std::nullopt;
    const Background* tile = hit->gameObject().GetComponent<Background>();
    if (!tile)
        return std::nullopt;
    // The cell comes from the tile's own record, set when it was laid, so no world position has to
    // be turned back into a column and row.
    return BoardCell{tile->xPos, tile->yPos};
}

void MapManager::EnterPresentBlocks()
{
    // Blocks and Enter steps are paired by order, the first block with the first step. The loop
    // walks a copy, so it holds even if placing a block changes presentBlockList.
    for (const engine::Ref<Block>& piece : std::vector<engine::Ref<Block>>(presentBlockList)) {
        const Step* enter = table->Upcoming();
        if (!enter || enter->kind != StepKind::Enter)
            break;
        if (Block* block = piece.Get()) {
            block->GetPos(enter->to);
            Name(enter->block, block);
        }
        // Played is called even when the sprite has gone; otherwise the next block would be given
        // this block's cell.
        table->Played();
    }
}

void MapManager::DropPresentBlocks()
{
    for (const Step* step = table->Upcoming(); step && step->kind == StepKind::Fall; step = table->Upcoming()) {
        if (Block* block = Sprite(step->block)) {
            block->Drop(step->to.y);
            block->MoveBlock();
            table->Playing(*step);
        }
        // This comes last because it moves the turn past the step that is still being read above.
        table->Played();
    }
}

bool MapManager::SearchDue() const
{
    const Step* step = table ? table->Upcoming() : nullptr;
    return step && step->kind == StepKind::Search;
}

Block* MapManager::SearchStart() const { return SearchDue() ? Sprite(table->Upcoming()->block) : nullptr; }

engine::TimedTask MapManager::SearchPossibleBomb(int startX, int startY)
{
    if (!SearchDue())
        co_return;
    // With the search step consumed, ShownCount points at the first Absorb, if there is one. The
    // loop below only reads those steps; DoMove is the one that plays them.
    table->Played();
    // The blocks the search reached: each knows the cell it was reached from and its place on the path.
    const std::vector<Step>& steps = table->Turn().steps;
    for (size_t i = table->ShownCount(); i < steps.size() && steps[i].kind == StepKind::Absorb; ++i) {
        Block* block = Sprite(steps[i].block);
        if (!block || steps[i].path.size() < 2)
            continue;
        // A path runs from the block's own cell to the survivor. For (2,0), (1,0), (0,0) the
        // previous cell is (1,0) and step is 3.
        block->previousX = steps[i].path[1].x;
        block->previousY = steps[i].path[1].y;
        block->step = static_cast<int>(steps[i].path.size());
    }
    co_await StartTask(DoMove(startX, startY));
}

engine::TimedTask MapManager::DoMove(int startX, int startY)
{
    // The merge's steps: the absorbed blocks, then the start block's grade; none when the group was too small.
    std::vector<Step> merge;
    // The merge and fall steps are copied out of the turn because the merge is still needed after
    // the wait below.
    const std::vector<Step>& steps = table->Turn().steps;
    size_t next = table->ShownCount();
    while (next < steps.size() && steps[next].kind == StepKind::Absorb)
        merge.push_back(steps[next++]);
    // The step that closes a merge must start from the searched cell. If not, nothing is played
    // and the turn stays where it was.
    if (merge.empty() || next == steps.size() || steps[next].from != BoardCell{startX, startY})
        co_return;
    merge.push_back(steps[next]);
    // The gravity step that follows it.
    std::vector<Step> falls;
    for (size_t fall = next + 1; fall < steps.size() && steps[fall].kind == StepKind::Fall; ++fall)
        falls.push_back(steps[fall]);
    // Blocks not yet in their cells are still on their way from an earlier move.
    std::set<int> moving;
    // The distance is taken to the cell the block holds now, not to the target of the coming fall,
    // so a block at rest does not count as moving.
    for (const Step& fall : falls)
        if (const Block* block = Sprite(fall.block);
            block && engine::Vector3::Distance(block->transform().position(), CellPosition(block->xPos, block->yPos)) >
                         onItsWay)
            moving.insert(fall.block);
    const MergePlan plan(merge, falls, moveTime, GameDate::dropTime, moving);
    if (mainControl)
        mainControl->isBombed = true;
    ++mergeCount;
    // The whole merge is announced as the slides set off, but its steps count as played only after
    // the wait.
    for (const Step& step : merge)
        table->Playing(step);
    for (const Step& step : merge)
        if (step.kind == StepKind::Absorb && step.path.back() != step.to)
            engine::Debug::Log("max break");
    for (const MergePlan::Slide& slide : plan.Slides()) {
        Block* absorbed = Sprite(slide.block);
        if (!absorbed)
            continue;
        // Speeding up all the way, it reaches the survivor as the merge's time ends, the frame the survivor
        // takes its next value.
        engine::Tween::MovePath(absorbed->gameObject(), Points(slide.path), moveTime, engine::Ease::Accelerate);
        Destroy(absorbed->gameObject(), moveTime);
    }
    for (const MergePlan::Fall& fall : plan.Falls())
        if (Block* block = Sprite(fall.step.block)) {
            // Recorded at once, not when the tween starts, so DropAllCheck also leaves alone a
            // block whose delay is still running.
            fallingEarly.push_back(block);
            StartTask(FallEarly(fall));
        }
    co_await engine::WaitSeconds{moveTime};
    // Absorbed cells are freed first and the survivor changes last, in the order the steps were
    // gathered. One Played per step leaves the Fall steps upcoming for DropAllCheck.
    for (const Step& step : merge) {
        if (step.kind == StepKind::Absorb) {
            if (BlockAt(step.from.x, step.from.y))
                mergePoints += step.points;
            blocks[static_cast<size_t>(step.from.x)][static_cast<size_t>(step.from.y)] = nullptr;
        } else if (Block* survivor = BlockAt(step.from.x, step.from.y)) {
            survivor->UpdateGrade(step);
        }
        table->Played();
    }
}

// The fall is taken by value so that the task keeps its own copy across the wait. Only the picture
// moves here; the block's row is updated when DropAllCheck plays the Fall step.
engine::TimedTask MapManager::FallEarly(MergePlan::Fall fall)
{
    if (fall.start > 0)
        co_await engine::WaitSeconds{fall.start};
    // Looked up after the wait, because the sprite may have gone in the meantime.
    Block* block = Sprite(fall.step.block);
    if (!block)
        co_return;
    engine::Tween::MoveTo(block->gameObject(), CellPosition(fall.step.to.x, fall.step.to.y), fall.seconds,
                          fall.sinking ? engine::Ease::Accelerate : engine::Ease::Default);
}

std::vector<engine::Vector3> MapManager::Points(const std::vector<BoardCell>& cells) const
{
    std::vector<engine::Vector3> points;
    for (BoardCell cell : cells)
        points.push_back(CellPosition(cell.x, cell.y));
    return points;
}

bool MapManager::FallingEarly(const Block* block) const
{
    return std::any_of(fallingEarly.begin(), fallingEarly.end(),
                       [block](const engine::Ref<Block>& early) { return early.Get() == block; });
}

void MapManager::DropAllCheck()
{
    bool fell = false;
    for (const Step* step = table->Upcoming(); step && step->kind == StepKind::Fall; step = table->Upcoming()) {
        if (Block* block = Sprite(step->block)) {
            // Blocks that began falling early get their new row here too; only their MoveBlock is
            // skipped below.
            block->Drop(step->to.y);
            table->Playing(*step);
        }
        fell = true;
        table->Played();
    }
    // A fall the merge already began carries on as it set out.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height + GameDate::blockWidth; ++y)
            if (Block* block = BlockAt(x, y); block && !FallingEarly(block))
                block->MoveBlock();
    // Cleared only after the sweep, which consults it. The list covers a single gravity step, so
    // in the next one these blocks move normally.
    fallingEarly.clear();
    if (fell && mainControl)
        mainControl->haveDroped = true;
}

void MapManager::LiftRowBlock()
{
    // Apply stands last so that the game is asked only when everything needed to show the rise is
    // present. An accepted rise has already changed the game.
    if (!table || !mainControl || !blockCreator || !table->Apply(Intent::Rise()).accepted)
        return;
    // The new row's blocks are made first; then, in the steps' order, the board moves up and they take row 0.
    for (const Step& step : table->Turn().steps)
        if (step.kind == StepKind::Rise && step.from == step.to)
            Make(step.block, step.to, step.value);
    for (const Step* step = table->Upcoming(); step && step->kind == StepKind::Rise; step = table->Upcoming()) {
        Block* block = Sprite(step->block);
        // Equal from and to cells mark a block of the new row; any other Rise step moves an
        // existing block up.
        if (step->from == step->to) {
            blocks[static_cast<size_t>(step->to.x)][static_cast<size_t>(step->to.y)] = block;
        } else if (block) {
            block->previousYpos = block->yPos;
            // MoveBlock is given no target, so the new row must be set on the block beforehand.
            block->yPos = step->to.y;
            block->MoveBlock();
            blocks[static_cast<size_t>(step->to.x)][static_cast<size_t>(step->to.y)] = block;
            // This relies on upper blocks moving first. With blocks in rows 0 and 1, moving row 0
            // first would put it in row 1, and the other block's step would then clear that cell.
            blocks[static_cast<size_t>(step->from.x)][static_cast<size_t>(step->from.y)] = nullptr;
            table->Playing(*step);
        }
        table->Played();
    }
    StartTask(LiftedBombCheck());
}

engine::TimedTask MapManager::LiftedBombCheck()
{
    co_await engine::EndOfFrame{};
    if (!mainControl)
        co_return;
    DropAllCheck();
    StartTask(SettleLiftedRow());
}

engine::TimedTask MapManager::SettleLiftedRow()
{
    if (mainControl)
        co_await StartTask(mainControl->SecondBombCheck());
    if (table) {
        // Reached only after the whole chain of searches and falls has been awaited, so the turn
        // stays open while anything of it is still being shown.
        table->Finished();
        table->EndTurn();
    }
}

} // namespace game
