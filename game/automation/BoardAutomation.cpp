/*
 * Lets automation scripts act on the game board and read its state. RegisterBoardAutomation hooks
 * two commands and the "game" dump section into the engine; each of them first asks InGameScene
 * for a complete game scene. The commands answer with an empty string on success and an error text
 * otherwise. The dump section takes BoardDump's object and passes it to the callbacks collected by
 * AddGameDumpKeys, while a direct BoardDump call returns it without them.
 */
#include "game/automation/BoardAutomation.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/automation/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/board/BlockCreator.h"
#include "game/board/GameDate.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/scenes/GameScene.h"
#include "game/screens/UIManager.h"

namespace game {

namespace {

// The list is built on first use, so callbacks can be added even during static initialisation,
// whatever the order of the source files.
std::vector<GameDumpKeys>& Extensions()
{
    static std::vector<GameDumpKeys> extensions;
    return extensions;
}

// The active game scene's owner, when it has its board, driver and piece.
const GameScene* InGameScene()
{
    if (!engine::Runtime::HasCurrent())
        return nullptr;
    const GameScene* owner = engine::Runtime::Current().scene().FindActive<GameScene>();
    // Callers dereference these three members without a check of their own. uiManager is not among
    // them, so it has to be tested where it is used.
    return owner && owner->mapManager && owner->mainControl && owner->blockCreator ? owner : nullptr;
}

// Accepts only text that is a number from end to end: "12" gives 12, while "3x", "+3", an empty
// string and values too large for int give nothing. "-1" passes and is left to the bounds check.
std::optional<int> ParseInt(const std::string& text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Indexed by column, then row, so board[2][0] is column 2, row 0. The rows run blockWidth past the
// board's height, and -1 marks an empty cell.
engine::Json BoardJson(const MapManager& map)
{
    engine::Json columns = engine::Json::Array();
    for (int x = 0; x < GameDate::width; ++x) {
        engine::Json column = engine::Json::Array();
        for (int y = 0; y < GameDate::height + GameDate::blockWidth; ++y) {
            Block* block = map.BlockAt(x, y);
            column.Push(block ? block->colorIndex : -1);
        }
        columns.Push(std::move(column));
    }
    return columns;
}

engine::Json PieceJson(const MapManager& map, const BlockCreator& creator)
{
    engine::Json blocks = engine::Json::Array();
    for (const auto& block : map.presentBlockList) {
        if (!block)
            continue;
        engine::Vector3 position = block->transform().position();
        // Rounds to the nearest cell, so a block at 2.99 spacings counts as column 3 where a plain
        // cast would give 2. Column 0 lies at x = 0, while rows are measured from startY.
        int x = static_cast<int>(std::lround(position.x / map.xoffset));
        int y = static_cast<int>(std::lround((position.y - map.startY) / map.yoffset));
        blocks.Push(engine::Json::Object().Set("x", x).Set("y", y).Set("value", block->colorIndex));
    }
    return engine::Json::Object()
        .Set("shape", creator.blockIndex)
        .Set("startXpos", creator.startXpos())
        .Set("blocks", std::move(blocks));
}

std::string TapCell(const std::vector<std::string>& args, engine::ScriptDriver& driver)
{
    if (args.size() != 2)
        return "tapcell needs a column and a row";
    std::optional<int> column = ParseInt(args[0]);
    std::optional<int> row = ParseInt(args[1]);
    if (!column || !row)
        return "tapcell needs whole numbers, not \"" + args[0] + " " + args[1] + "\"";
    const GameScene* scene = InGameScene();
    if (!scene)
        return "tapcell works only in a game scene";
    // Runs before CellPosition, so only cells on the board are turned into a position.
    if (scene->mapManager->IsOverBound(*column, *row))
        return "cell (" + args[0] + ", " + args[1] + ") is not on the board (columns 0 to 6, rows 0 to 10)";
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return "the game scene has no camera";
    driver.Tap(camera->WorldToScreenPoint(scene->mapManager->CellPosition(*column, *row)));
    return "";
}

std::string LiftRow(const std::vector<std::string>& args, engine::ScriptDriver& driver)
{
    if (!args.empty())
        return "liftrow takes no arguments";
    const GameScene* scene = InGameScene();
    if (!scene)
        return "liftrow works only in a game scene";
    // Calls the map directly instead of going through input, then asks the driver for one frame.
    scene->mapManager->LiftRowBlock();
    driver.Frames(1);
    return "";
}

} // namespace

// Gives nothing outside a complete game scene. Without a UIManager the dump still succeeds, with
// uiState false and score 0.
std::optional<engine::Json> BoardDump()
{
    const GameScene* scene = InGameScene();
    if (!scene)
        return std::nullopt;
    const MainControl& control = *scene->mainControl;
    const MapManager& map = *scene->mapManager;
    const UIManager* ui = scene->uiManager.Get();
    return engine::Json::Object()
        .Set("mode", control.gameMode == GameMode::number ? "number" : "domino")
        .Set("tagetBombNum", control.tagetBombNum())
        .Set("highNum", control.highNum())
        .Set("isGameover", control.isGameover())
        .Set("isBombed", control.isBombed)
        .Set("notTouch", control.notTouch())
        .Set("uiState", ui ? ui->uiState : false)
        .Set("board", BoardJson(map))
        .Set("piece", PieceJson(map, *scene->blockCreator))
        .Set("score", ui ? ui->score : 0)
        .Set("merges", map.mergeCount)
        .Set("mergePoints", map.mergePoints);
}

// Callbacks run in the order they were added, and one added twice runs twice.
void AddGameDumpKeys(GameDumpKeys extend) { Extensions().push_back(std::move(extend)); }

void RegisterBoardAutomation()
{
    engine::Automation::RegisterCommand("tapcell", TapCell);
    engine::Automation::RegisterCommand("liftrow", LiftRow);
    engine::Automation::RegisterDumpSection("game", [] {
        std::optional<engine::Json> game = BoardDump();
        // The list is read at dump time, so callbacks added after registration count too; without
        // a board none of them runs.
        if (game)
            for (const auto& extend : Extensions())
                extend(*game);
        return game;
    });
}

} // namespace game
