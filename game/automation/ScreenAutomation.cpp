/*
 * Fills the screen's part of the `game` dump from the active GameScene's UI manager and tool
 * manager. Registration hands AddScreenDumpKeys to the board's dump, which calls it with the
 * object to extend. The helpers read labels and panels without changing them, and a manager that
 * is absent leaves its keys out instead of failing the dump.
 */
#include "game/automation/ScreenAutomation.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIText.h"
#include "game/automation/BoardAutomation.h"
#include "game/scenes/GameScene.h"
#include "game/screens/UIManager.h"
#include "game/tools/ToolManager.h"

namespace game {

namespace {

const char* ToolName(ToolClass kind)
{
    switch (kind) {
    case ToolClass::ExchangeBlock:
        return "ExchangeBlock";
    case ToolClass::DestroyBlock:
        return "DestroyBlock";
    case ToolClass::none:
        break;
    }
    return "none";
}

// A missing label reads as an empty string, the same as a label whose text is empty.
std::string Text(const engine::Ref<engine::UIText>& label) { return label ? label->text : std::string(); }

// A panel counts as shown while it and everything above it are active.
bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }

engine::Json Labels(const UIManager* ui, const ToolManager* tools)
{
    // Starts as an object so that the result is still an object, with no keys, when both managers
    // are null.
    engine::Json labels = engine::Json::Object();
    if (ui)
        labels.Set("scoreLabel", Text(ui->scoreLabel))
            .Set("bestScoreLabel", Text(ui->bestScoreLabel))
            .Set("totalCoinsNumText", Text(ui->totalCoinsNumText))
            .Set("gameoverPanelScoreText", Text(ui->gameoverPanelScoreText))
            .Set("gameoverPanelBestScoreText", Text(ui->gameoverPanelBestScoreText))
            .Set("rewardCoinsText", Text(ui->rewardCoinsText));
    if (tools)
        labels.Set("textExchangeNum", Text(tools->textExchangeNum)).Set("textDelNum", Text(tools->textDelNum));
    return labels;
}

engine::Json Panels(const UIManager* ui, const ToolManager* tools)
{
    engine::Json panels = engine::Json::Object();
    if (ui)
        panels.Set("gameoverPanel", Shown(ui->gameoverPanel))
            .Set("pausePanel", Shown(ui->pausePanel))
            .Set("storePanel", Shown(ui->storePanel))
            .Set("helpPanel", Shown(ui->helpPanel))
            .Set("poorCoinpanel", Shown(ui->poorCoinpanel));
    if (tools)
        panels.Set("CoinsNotEnoughPanel", Shown(tools->CoinsNotEnoughPanel));
    return panels;
}

} // namespace

void AddScreenDumpKeys(engine::Json& game)
{
    const GameScene* scene = engine::Runtime::Current().scene().FindActive<GameScene>();
    // The raw pointers are borrowed for this call. Without a GameScene both are null, and the dump
    // gains just empty `labels` and `panels` objects.
    const UIManager* ui = scene ? scene->uiManager.Get() : nullptr;
    const ToolManager* tools = scene ? scene->toolManager.Get() : nullptr;
    if (tools) {
        // Prices keep the order of toolPrice, so a reader of the dump tells them apart by
        // position.
        engine::Json prices = engine::Json::Array();
        for (int price : tools->toolPrice)
            prices.Push(price);
        game.Set("toolPrice", std::move(prices)).Set("toolClass", ToolName(tools->toolClass()));
    }
    game.Set("labels", Labels(ui, tools)).Set("panels", Panels(ui, tools));
}

void RegisterScreenAutomation() { AddGameDumpKeys(AddScreenDumpKeys); }

} // namespace game
