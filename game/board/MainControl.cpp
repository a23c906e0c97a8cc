#include "game/board/MainControl.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/storage/DataDirectory.h"
#include "game/board/BlockCreator.h"
#include "game/board/Board.h"
#include "game/board/MapManager.h"
#include "game/board/Step.h"

namespace game {

engine::Ref<MainControl> MainControl::instance;

namespace {
// A release this far from the press along the main axis, in screen pixels, is a swipe.
constexpr float swipeThreshold = 0.2f;
constexpr int titleScene = 0;
} // namespace

void MainControl::Awake() { instance = this; }

void MainControl::Start() { isBombed = false; }

void MainControl::Update()
{
    ControlBlock();
    if (engine::Input::GetKeyDown(engine::Key::Escape))
        isBackHome = true;
    BackHome();
}

bool MainControl::notTouch() const { return !table || table->Held() || table->Game().GetPhase() != Phase::ready; }

int MainControl::highNum() const { return table ? table->Game().HighNum() : MergeGame::startHighNum; }

int MainControl::tagetBombNum() const { return table ? table->Game().Target() : 3; }

bool MainControl::isGameover() const { return table && table->Game().GetPhase() == Phase::over; }

void MainControl::ControlBlock()
{
    const bool ignoring = notTouch() || router.PanelOpen();
    // A press made before piece control started or stopped ignoring input belongs to what came between.
    if (ignoring != wasIgnoring) {
        swipeStarted = false;
        wasIgnoring = ignoring;
    }
    if (ignoring)
        return;
    touchDir = TouchReact();
    bool byKey = false;
    if (touchDir == Dir::none) {
        touchDir = KeyReact();
        byKey = touchDir != Dir::none;
    }
    switch (touchDir) {
    case Dir::right:
        MoveBlock(1);
        break;
    case Dir::left:
        MoveBlock(-1);
        break;
    case Dir::up:
        if (blockCreator)
            blockCreator->RotateBlockList();
        break;
    case Dir::down:
        DropBlock();
        break;
    case Dir::none:
        break;
    }
    // A key press ends its gesture at once, as a release ends a swipe.
    if (engine::Input::GetMouseButtonUp(0) || byKey) {
        dir = 0;
        isDrop = false;
    }
}

Dir MainControl::TouchReact()
{
    if (engine::Input::GetMouseButtonDown(0)) {
        // A UI control, a panel's backdrop or a full-screen overlay that took the press keeps it to its release.
        swipeStarted = router.Owner() == PressOwner::board;
        if (swipeStarted)
            mousePos[0] = engine::Input::mousePosition();
        return Dir::none;
    }
    if (!engine::Input::GetMouseButtonUp(0))
        return Dir::none;
    // Only a release of the piece's own press is a swipe; a stale press from before is measured from nothing.
    if (!std::exchange(swipeStarted, false))
        return Dir::none;
    mousePos[1] = engine::Input::mousePosition();
    float dx = mousePos[1].x - mousePos[0].x;
    float dy = mousePos[1].y - mousePos[0].y;
    if (std::abs(dx) > std::abs(dy)) {
        if (dx > swipeThreshold)
            return Dir::right;
        if (dx < -swipeThreshold)
            return Dir::left;
        return Dir::none;
    }
    if (dy > swipeThreshold)
        return Dir::up;
    if (dy < -swipeThreshold)
        return Dir::down;
    return Dir::none;
}

Dir MainControl::KeyReact() const
{
    using engine::Input;
    using engine::Key;
    // A held move key repeats, as falling-block players expect; a turn or a drop is one per press.
    if (Input::GetKeyRepeat(Key::Left) || Input::GetKeyRepeat(Key::A))
        return Dir::left;
    if (Input::GetKeyRepeat(Key::Right) || Input::GetKeyRepeat(Key::D))
        return Dir::right;
    if (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::W))
        return Dir::up;
    if (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::S) || Input::GetKeyDown(Key::Space))
        return Dir::down;
    return Dir::none;
}

void MainControl::MoveBlock(int n)
{
    if (!blockCreator || !blockCreator->MoveBlocks(n))
        return;
    if (block)
        block->Translate({n * moveDistance, 0, 0});
}

void MainControl::DropBlock()
{
    if (isDrop)
        return;
    isDrop = true;
    if (!mapManager || !table || !table->Apply(Intent::Drop()).accepted)
        return;
    mapManager->EnterPresentBlocks();
    mapManager->DropPresentBlocks();
    StartTask(CheckBomb());
}

void MainControl::SetBlock(engine::Transform& carrier) { block = carrier; }

void MainControl::CreateBlock()
{
    if (table)
        table->EndTurn();
    if (blockCreator)
        blockCreator->CreateBlockList();
}

engine::TimedTask MainControl::CheckBomb()
{
    co_await engine::WaitSeconds{GameDate::dropTime};
    if (!mapManager)
        co_return;
    mapManager->presentBlockList.clear();
    if (block) {
        engine::Transform& carrier = *block;
        while (carrier.childCount() > 0)
            carrier.GetChild(0)->SetParent(nullptr, true);
        Destroy(carrier.gameObject());
    }
    isBombed = true;
    if (!co_await StartTask(SecondBombCheck()))
        co_return;
    co_await engine::WaitSeconds{GameDate::dropTime};
    if (!mapManager || !table)
        co_return;
    if (CheckGameover()) {
        engine::Debug::Log("gameover!");
        engine::Runtime::Current().RequestScreenshot(engine::DataDirectory::File(screenshotName));
        co_await engine::EndOfFrame{};
        if (table)
            table->Finished();
        co_return;
    }
    CreateBlock();
}

engine::TimedTask MainControl::SecondBombCheck()
{
    // After a rising row this loop runs as the board's task, and the driver may go while it waits.
    engine::Ref<MainControl> self = this;
    engine::Ref<MapManager> map = mapManager;
    while (map && map->SearchDue()) {
        Block* first = map->SearchStart();
        // A merge stopped before its end (the driver or the board has gone) ends the loop.
        if (!first || !co_await StartTask(first->SearchBomb()) || !self || !map)
            co_return;
        map->DropAllCheck();
        if (haveDroped)
            co_await engine::WaitSeconds{GameDate::dropTime};
        if (!self || !map)
            co_return;
        haveDroped = false;
    }
}

engine::TimedTask MainControl::ComonCheckBomb()
{
    if (!mapManager)
        co_return;
    isBombed = true;
    mapManager->DropAllCheck();
    co_await StartTask(SecondBombCheck());
}

bool MainControl::CheckGameover()
{
    if (!table || !table->Game().Ended())
        return false;
    table->EndTurn();
    return true;
}

void MainControl::RankList(std::vector<engine::Ref<Block>>& list)
{
    // A block that is gone sorts after every live one; only the order of live blocks matters.
    Board::Rank(list, [](const engine::Ref<Block>& b) -> int64_t {
        return b ? b->colorIndex : std::numeric_limits<int64_t>::max();
    });
}

void MainControl::BackHome()
{
    if (!isBackHome || notTouch())
        return;
    if (table)
        table->LeaveWithSave();
    engine::SceneManager::LoadScene(titleScene);
}

} // namespace game
