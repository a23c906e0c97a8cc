#include "game/tools/ToolManager.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "game/board/Background.h"
#include "game/board/Board.h"
#include "game/board/Block.h"
#include "game/board/GameDate.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/feel/BoardFeel.h"
#include "game/save/GameDateSaveLoad.h"
#include "game/save/SavedKeys.h"
#include "game/screens/UIManager.h"
#include "game/save/StoredCoins.h"

namespace game {

engine::Ref<ToolManager> ToolManager::instance;

namespace {
constexpr double effectSeconds = 1.0;

int Index(ToolClass kind) { return static_cast<int>(kind); }

void ShowSprite(const engine::Ref<engine::UIImage>& image, const engine::SpritePtr& sprite)
{
    if (image)
        image->sprite = sprite;
}
} // namespace

void ToolManager::Awake() { instance = this; }

void ToolManager::SetNotTouch(bool value)
{
    if (mainControl)
        mainControl->notTouch = value;
}

bool ToolManager::BoardBusy() const { return mainControl && mainControl->IsSettling(); }

void ToolManager::Start()
{
    coinsNum = StoredCoins::Coins();
    SetToolPrice();
    SetToolCoins();
}

void ToolManager::Update()
{
    if (isPickTool && !isToolRunning)
        ToolReact(toolClass);
}

void ToolManager::PickTools(int toolIndex)
{
    if (toolIndex != Index(ToolClass::ExchangeBlock) && toolIndex != Index(ToolClass::DestroyBlock))
        return;
    // One thing at a time: no tool while a tool is at work, nor while the board settles or once
    // the game is over. A picked tool can always be put away or switched.
    if (isToolRunning)
        return;
    if (toolClass == ToolClass::none && (BoardBusy() || GameDate::isGameover))
        return;
    coinsNum = StoredCoins::Coins();
    if (coinsNum < wallet.Price(static_cast<ToolClass>(toolIndex))) {
        if (CoinsNotEnoughPanel)
            ShowPanelScaleBack(*CoinsNotEnoughPanel);
        return;
    }
    SetNotTouch(true);
    if (toolClass != ToolClass::none) {
        bool same = Index(toolClass) == toolIndex;
        CancelUseTool();
        if (same)
            return;
        SetNotTouch(true);
    }
    isPickTool = true;
    toolClass = static_cast<ToolClass>(toolIndex);
    ChangeToolImage(toolClass);
}

void ToolManager::SetToolCoins()
{
    if (textExchangeNum)
        textExchangeNum->text = std::to_string(wallet.Price(ToolClass::ExchangeBlock));
    if (textDelNum)
        textDelNum->text = std::to_string(wallet.Price(ToolClass::DestroyBlock));
}

void ToolManager::SetToolPrice() { wallet.StartPrices(); }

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
    SetNotTouch(false);
    isPickTool = false;
    toolClass = ToolClass::none;
    selectedTool = nullptr;
    selectedBlock1 = nullptr;
    selectedBlock2 = nullptr;
    ShowSprite(delImage, delImages[0]);
    ShowSprite(exchangeImage, exchangeImages[0]);
}

void ToolManager::CutCoinsNum(int cutNum)
{
    coinsNum = StoredCoins::Add(-cutNum);
    if (uiManager && uiManager->totalCoinsNumText)
        uiManager->totalCoinsNumText->text = std::to_string(coinsNum);
}

void ToolManager::AddToolPrice(const engine::Ref<engine::UIText>& label, ToolClass kind)
{
    wallet.Raise(kind);
    if (label)
        label->text = std::to_string(wallet.Price(kind));
}

void ToolManager::SetToolState(engine::Ref<engine::GameObject> tool) { selectedTool = tool; }

Background* ToolManager::PickCell()
{
    // A press on a control or on an open panel is theirs, even over a board tile.
    if (!engine::Input::GetMouseButtonDown(0) || router.Owner() != PressOwner::board || BoardBusy())
        return nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !mapManager)
        return nullptr;
    engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    mousePos = {world.x, world.y};
    engine::BoxCollider2D* hit = engine::Physics2D::OverlapPoint(mousePos);
    rayInfo = hit;
    if (!hit || hit->gameObject().tag != "background")
        return nullptr;
    return hit->gameObject().GetComponent<Background>();
}

void ToolManager::Pay(ToolClass kind)
{
    if (toolDue == ToolClass::none)
        return;
    toolDue = ToolClass::none;
    CutCoinsNum(wallet.Price(kind));
    AddToolPrice(kind == ToolClass::DestroyBlock ? textDelNum : textExchangeNum, kind);
}

void ToolManager::PayDue() { Pay(toolDue); }

void ToolManager::PayAndPutAway(ToolClass kind)
{
    Pay(kind);
    // A game that is set to resume keeps the board the tool has left stored with the coins it cost, so
    // that a kill or Home finds them agreeing.
    if (engine::Settings::GetInt(SavedKeys::keyIsGameover, 1) == 0 && gameDateSaveLoad)
        gameDateSaveLoad->SaveDate();
    if (mapManager)
        mapManager->EndTurn();
    isToolRunning = false;
    CancelUseTool();
}

void ToolManager::BeginEffect(ToolClass kind, Board after, const std::vector<Step>& steps)
{
    isToolRunning = true;
    toolDue = kind;
    if (mapManager)
        mapManager->BeginTurn(after, steps);
}

engine::TimedTask ToolManager::DestroyBlock()
{
    Background* b = PickCell();
    if (!b)
        co_return;
    MapManager& map = *mapManager;
    selectedBlock1 = map.blocks[b->xPos][b->yPos];
    if (!selectedBlock1)
        co_return;
    std::vector<engine::Ref<Block>> named;
    Board after = map.Model(named);
    std::vector<Step> steps = after.Destroy({b->xPos, b->yPos});
    BeginEffect(ToolClass::DestroyBlock, after, steps);
    BoardFeel::Destroyed(*selectedBlock1);
    selectedBlock1->DestroySelf();
    co_await engine::WaitSeconds{effectSeconds};
    if (mainControl)
        co_await StartTask(mainControl->ComonCheckBomb());
    PayAndPutAway(ToolClass::DestroyBlock);
}

engine::TimedTask ToolManager::ExchangeBlock()
{
    Background* b = PickCell();
    if (!b)
        co_return;
    MapManager& map = *mapManager;
    int x = b->xPos;
    int y = b->yPos;
    if (!selectedBlock1) {
        selectedBlock1 = map.blocks[x][y];
        x1 = x;
        y1 = y;
        co_return;
    }
    if (selectedBlock2 || !map.blocks[x][y])
        co_return;
    // A rising row may have carried the first choice off its cell: this tap chooses afresh.
    if (map.blocks[x1][y1] != selectedBlock1) {
        selectedBlock1 = map.blocks[x][y];
        x1 = x;
        y1 = y;
        co_return;
    }
    selectedBlock2 = map.blocks[x][y];
    x2 = x;
    y2 = y;
    std::vector<engine::Ref<Block>> named;
    Board after = map.Model(named);
    std::vector<Step> steps = after.Exchange({x1, y1}, {x2, y2});
    engine::Ref<Block> temp = map.blocks[x1][y1];
    // A fall still easing either block into its cell would carry it back over the swap.
    engine::Tween::StopMoving(temp->gameObject());
    engine::Tween::StopMoving(map.blocks[x2][y2]->gameObject());
    engine::Vector3 tempVector = temp->transform().position();
    temp->transform().SetPosition(map.blocks[x2][y2]->transform().position());
    map.blocks[x2][y2]->transform().SetPosition(tempVector);
    map.blocks[x1][y1] = map.blocks[x2][y2];
    map.blocks[x2][y2] = temp;
    map.blocks[x1][y1]->xPos = x1;
    map.blocks[x1][y1]->yPos = y1;
    map.blocks[x2][y2]->xPos = x2;
    map.blocks[x2][y2]->yPos = y2;
    if (!selectedBlock1 || !selectedBlock2)
        co_return;
    BeginEffect(ToolClass::ExchangeBlock, after, steps);
    map.secondDropBlockList.push_back(selectedBlock1);
    map.secondDropBlockList.push_back(selectedBlock2);
    co_await engine::WaitSeconds{effectSeconds};
    if (mainControl)
        co_await StartTask(mainControl->ComonCheckBomb());
    PayAndPutAway(ToolClass::ExchangeBlock);
}

} // namespace game
