#include "game/board/MainControl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Settings.h"
#include "game/board/BlockCreator.h"
#include "game/board/Board.h"
#include "game/board/MapManager.h"
#include "game/feel/BoardFeel.h"
#include "game/board/Step.h"
#include "game/save/GameDateSaveLoad.h"
#include "game/save/SavedKeys.h"
#include "game/screens/UIManager.h"
#include "game/services/ShareManager.h"
#include "game/tools/ToolManager.h"

namespace game {

engine::Ref<MainControl> MainControl::instance;

namespace {
// A release this far from the press along the main axis, in screen pixels, is a swipe.
constexpr float swipeThreshold = 0.2f;
} // namespace

MainControl::SettleScope::SettleScope(MainControl& control) : owner(control) { ++control.settling; }

MainControl::SettleScope::~SettleScope()
{
    if (owner)
        --owner->settling;
}

void MainControl::Awake()
{
    instance = this;
    pieces = RandomStream(engine::Random::Position());
}

void MainControl::OnDestroy() { engine::Random::Seed(pieces.State()); }

void MainControl::Start()
{
    GameDate::isBombed = false;
    GameDate::isGameover = false;
    ManageGameMode();
}

void MainControl::Update()
{
    ControlBlock();
    if (engine::Input::GetKeyDown(engine::Key::Escape))
        isBackHome = true;
    BackHome();
}

void MainControl::ManageGameMode()
{
    if (gameMode == GameMode::number)
        GameDate::tagetBombNum = 2;
    else if (gameMode == GameMode::domino)
        GameDate::tagetBombNum = 3;
}

void MainControl::ControlBlock()
{
    const bool ignoring = notTouch || GameDate::isGameover || router.PanelOpen() || IsSettling();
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
        notTouch = true;
        MoveBlock(1);
        notTouch = false;
        break;
    case Dir::left:
        notTouch = true;
        MoveBlock(-1);
        notTouch = false;
        break;
    case Dir::up:
        notTouch = true;
        if (blockCreator) {
            blockCreator->RotateBlockList();
            BoardFeel::Turned();
        }
        notTouch = false;
        break;
    case Dir::down:
        notTouch = true;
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
    if (Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::A))
        return Dir::left;
    if (Input::GetKeyDown(Key::Right) || Input::GetKeyDown(Key::D))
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
    BoardFeel::Moved();
}

void MainControl::DropBlock()
{
    if (isDrop)
        return;
    isDrop = true;
    if (!mapManager)
        return;
    BoardFeel::Dropped();
    MapManager& map = *mapManager;
    for (const auto& piece : std::vector<engine::Ref<Block>>(map.presentBlockList))
        if (piece)
            piece->GetPos();
    std::vector<engine::Ref<Block>> named;
    Board after = map.Model(named);
    std::vector<int> piece = map.Ids(map.presentBlockList, named);
    std::vector<Step> steps = after.Land();
    std::vector<Step> settle = after.Settle(piece);
    steps.insert(steps.end(), settle.begin(), settle.end());
    map.BeginTurn(after, steps, true);
    map.DropPresentBlocks();
    notTouch = true;
    StartTask(CheckBomb());
}

void MainControl::SetBlock(engine::Transform& carrier) { block = carrier; }

void MainControl::CreateBlock()
{
    if (blockCreator) {
        BlockCreator& creator = *blockCreator;
        creator.CreateBlockList(creator.nextPiece ? creator.nextPiece->shape : DrawShape());
    }
    if (mapManager)
        mapManager->EndTurn();
    notTouch = false;
}

int MainControl::DrawShape() { return pieces.Range(0, blockCount); }

int MainControl::DrawValue(int top)
{
    if (gameMode == GameMode::number)
        return pieces.Range(0, top + 1);
    return pieces.Range(0, static_cast<int>(skins.size()));
}

engine::TimedTask MainControl::CheckBomb()
{
    SettleScope scope(*this);
    co_await engine::WaitSeconds{GameDate::dropTime};
    if (!mapManager)
        co_return;
    MapManager& map = *mapManager;
    for (const auto& piece : map.presentBlockList)
        map.secondDropBlockList.push_back(piece);
    map.presentBlockList.clear();
    if (block) {
        engine::Transform& carrier = *block;
        while (carrier.childCount() > 0)
            carrier.GetChild(0)->SetParent(nullptr, true);
        Destroy(carrier.gameObject());
    }
    GameDate::isBombed = true;
    if (!co_await StartTask(SecondBombCheck()))
        co_return;
    co_await engine::WaitSeconds{GameDate::dropTime};
    if (!mapManager)
        co_return;
    if (CheckGameover()) {
        engine::Debug::Log("gameover!");
        engine::Runtime::Current().RequestScreenshot(engine::DataDirectory::File(ShareManager::ScreenshotName));
        co_await engine::EndOfFrame{};
        if (uiManager)
            uiManager->ShowGameover();
        if (mapManager)
            mapManager->EndTurn();
        co_return;
    }
    CreateBlock();
}

engine::TimedTask MainControl::SecondBombCheck()
{
    SettleScope scope(*this);
    engine::Ref<MapManager> map = mapManager;
    if (!map)
        co_return;
    std::vector<engine::Ref<Block>> named;
    Board board = map->Model(named);
    std::vector<Step> steps = board.Settle(map->Ids(map->secondDropBlockList, named));
    map->secondDropBlockList.clear();
    // After a rising row this loop runs as the board's task, and the driver may go while it waits.
    engine::Ref<MainControl> self = this;
    // One pass a search: its merge, if the group was large enough, then its falls.
    for (auto pass = steps.begin(); pass != steps.end();) {
        auto next = std::find_if(pass + 1, steps.end(), [](const Step& s) { return s.kind == StepKind::Search; });
        auto falls = std::find_if(pass + 1, next, [](const Step& s) { return s.kind == StepKind::Fall; });
        map->ResetFindedState();
        // A merge stopped before its end (the driver or the board has gone) ends the loop.
        if (!co_await StartTask(map->PlayMerge({pass + 1, falls}, named)) || !self || !map)
            co_return;
        map->PlayFalls({falls, next}, named);
        if (haveDroped)
            co_await engine::WaitSeconds{GameDate::dropTime};
        if (!self || !map)
            co_return;
        haveDroped = false;
        pass = next;
    }
}

engine::TimedTask MainControl::ComonCheckBomb()
{
    SettleScope scope(*this);
    if (!mapManager)
        co_return;
    mapManager->ResetFindedState();
    GameDate::isBombed = true;
    mapManager->DropAllCheck();
    co_await StartTask(SecondBombCheck());
}

bool MainControl::CheckGameover()
{
    if (!mapManager)
        return false;
    std::vector<engine::Ref<Block>> named;
    if (!mapManager->Model(named).Over())
        return false;
    GameDate::isGameover = true;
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
    if (!isBackHome || notTouch || IsSettling())
        return;
    LeaveWithSave();
    engine::SceneManager::LoadScene(0);
}

bool MainControl::LeaveWithSave()
{
    if (GameDate::isGameover)
        return false;
    // A turn still playing is saved as it will have ended: its tool paid, and a game it ends is
    // recorded as over, with nothing to resume.
    if (toolManager)
        toolManager->PayDue();
    if (mapManager && mapManager->TurnEndsGame()) {
        if (uiManager && !uiManager->gameoverStored)
            uiManager->StoreGameover(mapManager->turnEnd->score);
        return false;
    }
    engine::Settings::SetInt(SavedKeys::keyIsGameover, 0);
    if (gameDateSaveLoad)
        gameDateSaveLoad->SaveDate();
    return true;
}

void MainControl::OnApplicationPause(bool paused)
{
    if (paused) {
        if (savedForBackground)
            return;
        // The game is saved in case the app is killed out there; the flag as it stood is kept for the way back.
        flagBeforeBackground.reset();
        if (engine::Settings::HasKey(SavedKeys::keyIsGameover))
            flagBeforeBackground = engine::Settings::GetInt(SavedKeys::keyIsGameover);
        savedForBackground = LeaveWithSave();
        return;
    }
    // Back in front, Home means "leave without saving" again, unless the game has ended meanwhile.
    if (!std::exchange(savedForBackground, false) || engine::Settings::GetInt(SavedKeys::keyIsGameover, 1) != 0)
        return;
    if (flagBeforeBackground)
        engine::Settings::SetInt(SavedKeys::keyIsGameover, *flagBeforeBackground);
    else
        engine::Settings::DeleteKey(SavedKeys::keyIsGameover);
}

void MainControl::OnApplicationQuit() { LeaveWithSave(); }

} // namespace game
