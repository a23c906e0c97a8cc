/*
 * Turns taps on the board into requests to the game table and shows the outcome. In the tool phase
 * Update starts the picked tool's task every frame, and the task ends at once unless PickCell
 * finds a tap. Once the game accepts a request, the effect is shown between Playing and Played,
 * and SettleAndPay lets the board settle, finishes the turn and clears the choice. Prices and the
 * picked tool are read from the game; the payment comes back as events through Heard.
 */
#include "game/tools/ToolManager.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/board/Block.h"
#include "game/board/ListenToGame.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/save/ResumeFlag.h"
#include "game/save/StoredCoins.h"

namespace game {

engine::Ref<ToolManager> ToolManager::instance;

namespace {
constexpr double effectSeconds = 1.0;

void ShowSprite(const engine::Ref<engine::UIImage>& image, const engine::SpritePtr& sprite)
{
    if (image)
        image->sprite = sprite;
}
} // namespace

void ToolManager::Awake() { instance = this; }

void ToolManager::Start()
{
    SetToolCoins();
    if (!table)
        return;
    ListenToGame(*table, *this);
}

// CoinsChanged uses chain to say that a tool caused it, while PriceRaised uses chain for which
// tool it was. The sign is turned twice on the way: a value of -100 becomes a cut of 100, which
// CutCoinsNum adds to the stored coins as -100.
void ToolManager::Heard(const Event& event)
{
    // A tool's payment: its price is taken, and the doubled price shown.
    if (event.kind == EventKind::CoinsChanged && event.chain == Event::tool)
        CutCoinsNum(-event.value);
    else if (event.kind == EventKind::PriceRaised)
        AddToolPrice(static_cast<ToolClass>(event.chain) == ToolClass::DestroyBlock ? textDelNum : textExchangeNum,
                     static_cast<ToolClass>(event.chain));
}

void ToolManager::Update()
{
    if (table && table->Game().GetPhase() == Phase::tool)
        ToolReact(toolClass());
}

ToolClass ToolManager::toolClass() const { return table ? table->Game().Tool() : ToolClass::none; }

void ToolManager::PickTools(int toolIndex)
{
    if (!table)
        return;
    // Read before Apply, which may change the game's tool.
    const ToolClass before = toolClass();
    if (!table->Apply(Intent::Pick(static_cast<ToolClass>(toolIndex))).accepted)
        return;
    // Going from exchange to destroy sets both buttons idle here, then gives destroy its picked
    // look below. Putting the same tool away leaves none, for which ChangeToolImage does nothing.
    if (before != ToolClass::none)
        CancelUseTool();
    ChangeToolImage(toolClass());
}

void ToolManager::SetToolCoins()
{
    if (table)
        toolPrice = table->Game().GetWallet().Prices();
    if (textExchangeNum)
        textExchangeNum->text = std::to_string(toolPrice[static_cast<size_t>(ToolClass::ExchangeBlock)]);
    if (textDelNum)
        textDelNum->text = std::to_string(toolPrice[static_cast<size_t>(ToolClass::DestroyBlock)]);
}

void ToolManager::ToolReact(ToolClass kind)
{
    switch (kind) {
    case ToolClass::ExchangeBlock:
        StartTask(ExchangeBlock());
        break;
    case ToolClass::DestroyBlock:
        StartTask(DestroyBlock());
        break;
    case ToolClass::none:
        break;
    }
}

void ToolManager::ChangeToolImage(ToolClass kind)
{
    if (kind == ToolClass::ExchangeBlock)
        ShowSprite(exchangeImage, exchangeImages[1]);
    else if (kind == ToolClass::DestroyBlock)
        ShowSprite(delImage, delImages[1]);
}

void ToolManager::CancelUseTool()
{
    selectedTool = nullptr;
    // Takes back the mark Choose set: the second field is 1 there and 0 here, for the same cell.
    // It must come before selectedBlock1 is cleared, since that reference tells whether there is a
    // mark to take back.
    if (selectedBlock1 && table)
        table->Tell({EventKind::Chosen, 0, 0, {x1, y1}, 0});
    selectedBlock1 = nullptr;
    selectedBlock2 = nullptr;
    ShowSprite(delImage, delImages[0]);
    ShowSprite(exchangeImage, exchangeImages[0]);
}

void ToolManager::CutCoinsNum(int cutNum)
{
    const int coinsNum = StoredCoins::Add(-cutNum);
    if (totalCoinsNumText)
        totalCoinsNumText->text = std::to_string(coinsNum);
}

void ToolManager::AddToolPrice(const engine::Ref<engine::UIText>& label, ToolClass kind)
{
    int& price = toolPrice[static_cast<size_t>(kind)];
    // The new price is the game's, not worked out here; without a table the shown one stays.
    price = table ? table->Game().GetWallet().Price(kind) : price;
    if (label)
        label->text = std::to_string(price);
}

void ToolManager::PayDue()
{
    if (!table)
        return;
    table->TellNow(EventKind::CoinsChanged);
    table->TellNow(EventKind::PriceRaised);
}

void ToolManager::SetToolState(engine::Ref<engine::GameObject> tool) { selectedTool = tool; }

std::optional<BoardCell> ToolManager::PickCell()
{
    // A press on a control or on an open panel is theirs, even over a board tile.
    if (!engine::Input::GetMouseButtonDown(0) || router.Owner() != PressOwner::board)
        return std::nullopt;
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !mapManager)
        return std::nullopt;
    engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    mousePos = {world.x, world.y};
    // A cell is returned only when mapManager is set, so the tool tasks use the map without
    // testing it again.
    return mapManager->CellUnder(mousePos);
}

// An empty cell gives a null block: nothing is marked, and the next tap counts as a first choice
// again.
void ToolManager::Choose(Block* block, BoardCell cell)
{
    selectedBlock1 = block;
    x1 = cell.x;
    y1 = cell.y;
    if (block && table)
        table->Tell({EventKind::Chosen, 1, 0, cell, 0});
}

engine::TimedTask ToolManager::SettleAndPay()
{
    co_await engine::WaitSeconds{effectSeconds};
    // Waits until the settling task is done, so the turn is not finished while the board is still
    // changing.
    if (mainControl)
        co_await StartTask(mainControl->ComonCheckBomb());
    table->Finished();
    // A game that is set to resume keeps the board the tool has left stored with the coins it cost, so
    // that a kill or Home finds them agreeing.
    if (ResumeFlag::Resumes(engine::SceneManager::ActiveName()))
        table->LeaveWithSave();
    table->EndTurn();
    // Comes last because selectedBlock2, while set, makes ExchangeBlock ignore further taps.
    CancelUseTool();
}

engine::TimedTask ToolManager::DestroyBlock()
{
    std::optional<BoardCell> cell = PickCell();
    if (!cell)
        co_return;
    selectedBlock1 = mapManager->BlockAt(cell->x, cell->y);
    // The block is tested first, so a tap on an empty cell never reaches the game and the tool
    // stays picked.
    if (!selectedBlock1 || !table->Apply(Intent::Destroy(*cell)).accepted)
        co_return;
    table->Playing(*table->Upcoming());
    selectedBlock1->DestroySelf();
    table->Played();
    co_await StartTask(SettleAndPay());
}

// Each tap runs this task anew; between the two taps the first choice lives in selectedBlock1, x1
// and y1.
engine::TimedTask ToolManager::ExchangeBlock()
{
    std::optional<BoardCell> cell = PickCell();
    if (!cell)
        co_return;
    MapManager& map = *mapManager;
    Block* picked = map.BlockAt(cell->x, cell->y);
    if (!selectedBlock1) {
        Choose(picked, *cell);
        co_return;
    }
    // Apply stands last because it changes the game: it must not run during a swap or for an empty
    // cell. A refusal leaves the first block chosen, so another second cell can be tapped.
    if (selectedBlock2 || !picked || !table->Apply(Intent::Exchange({x1, y1}, *cell)).accepted)
        co_return;
    selectedBlock2 = picked;
    x2 = cell->x;
    y2 = cell->y;
    Block& first = *selectedBlock1;
    Block& second = *selectedBlock2;
    // A fall still easing either block into its cell would carry it back over the swap.
    engine::Tween::StopMoving(first.gameObject());
    engine::Tween::StopMoving(second.gameObject());
    engine::Vector3 tempVector = first.transform().position();
    first.transform().SetPosition(second.transform().position());
    second.transform().SetPosition(tempVector);
    // Three records must agree after the swap: the blocks' places on screen, the map's table and
    // each block's own cell. With cells (2,3) and (2,4), the table's [2][3] now holds the second
    // block, which is told (2,3), and [2][4] the first.
    map.blocks[x1][y1] = &second;
    map.blocks[x2][y2] = &first;
    second.SetPos(x1, y1);
    first.SetPos(x2, y2);
    // The swap is already complete on screen, so nothing is left to show between the two calls.
    table->Playing(*table->Upcoming());
    table->Played();
    co_await StartTask(SettleAndPay());
}

} // namespace game
