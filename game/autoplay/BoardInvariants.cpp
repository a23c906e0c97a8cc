/*
 * Compares what a game scene shows with the game model behind it and returns the first mismatch as
 * text, or an empty string. The checks go from cells to block objects to score, prices and coins,
 * and end with a full replay. They change nothing in the scene. They expect a board at rest, since
 * cells and model are compared one to one.
 */
#include "game/autoplay/BoardInvariants.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/board/Block.h"
#include "game/board/MapManager.h"
#include "game/board/MergeGame.h"
#include "game/save/StoredCoins.h"
#include "game/scenes/GameScene.h"
#include "game/screens/UIManager.h"
#include "game/tools/ToolManager.h"

namespace game {

namespace {

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string CheckCells(const MapManager& map, const MergeGame& game)
{
    const Board& board = game.GetBoard();
    for (int x = 0; x < Board::columns; ++x) {
        bool gap = false;
        for (int y = 0; y < Board::rows; ++y) {
            const Block* block = map.BlockAt(x, y);
            const int id = board.At({x, y});
            if (block && id < 0)
                return "cell " + At(x, y) + " shows a block the game does not have";
            if (!block && id >= 0)
                return "cell " + At(x, y) + " shows no block where the game has one";
            // The two checks above guarantee id >= 0 for a block that gets here, so Value is not
            // asked about an empty cell.
            if (block && block->colorIndex != board.Value(id))
                return "cell " + At(x, y) + " shows " + std::to_string(block->colorIndex) + " where the game has " +
                       std::to_string(board.Value(id));
            if (block && (block->xPos != x || block->yPos != y))
                return "the block in cell " + At(x, y) + " takes itself for " + At(block->xPos, block->yPos);
            if (block && gap)
                return "the block in cell " + At(x, y) + " stands over an empty cell";
            // Rows are scanned from y = 0 up and the flag lasts for the column: blocks at 0 and 2
            // with 1 empty fail at y = 2.
            gap = gap || !block;
            // A block may stay in the rows from visibleRows up just when the game is over.
            if (block && y >= Board::visibleRows && game.GetPhase() != Phase::over)
                return "the block in spawn cell " + At(x, y) + " is left there and the game goes on";
        }
    }
    return {};
}

std::string CheckObjects(const MapManager& map)
{
    std::map<const Block*, int> places;
    for (int x = 0; x < Board::columns; ++x)
        for (int y = 0; y < Board::rows; ++y)
            if (const Block* block = map.BlockAt(x, y))
                ++places[block];
    for (const auto& piece : map.presentBlockList)
        if (const Block* block = piece.Get())
            ++places[block];
    for (const Block* block : engine::Runtime::Current().scene().FindAll<Block>()) {
        // Indexing adds a count of 0 for a block not met above, so a stray object reports 0, and
        // one held by both a cell and the piece reports 2.
        int count = places[block];
        if (count != 1)
            return "a live block of value " + std::to_string(block->colorIndex) + " at " +
                   At(block->xPos, block->yPos) + " is in " + std::to_string(count) + " places (cells and piece)";
    }
    return {};
}

std::string CheckReplay(const MergeGame& game)
{
    // The replay starts from the seed and the starting coins, so it is run just for a finished
    // game that was not resumed.
    if (game.GetPhase() != Phase::over || game.Resumed())
        return {};
    const MergeGame replay = MergeGame::Replay(game.Mode(), game.Seed(), game.StartCoins(), game.Intents(), game.Skins());
    if (replay.Save().BlockColor != game.Save().BlockColor)
        return "the game replayed from its seed and intents leaves another board";
    if (replay.Score() != game.Score())
        return "the game replayed from its seed and intents scores " + std::to_string(replay.Score()) + ", not " +
               std::to_string(game.Score());
    // Compared with the stored coins, not the game's own wallet, so coins that never reached
    // storage are noticed too.
    if (replay.GetWallet().coins != StoredCoins::Coins())
        return "the game replayed from its seed and intents leaves " + std::to_string(replay.GetWallet().coins) +
               " coins, not the " + std::to_string(StoredCoins::Coins()) + " stored";
    return {};
}

} // namespace

std::string BoardInvariants::Check(const GameScene& scene)
{
    // A scene without its map or table has nothing to compare and passes.
    if (!scene.mapManager || !scene.table)
        return {};
    const MapManager& map = *scene.mapManager;
    const MergeGame& game = scene.table->Game();
    if (std::string failure = CheckCells(map, game); !failure.empty())
        return failure;
    if (std::string failure = CheckObjects(map); !failure.empty())
        return failure;
    if (scene.uiManager && scene.uiManager->score != game.Score())
        return "the score shown is " + std::to_string(scene.uiManager->score) + " but the game's is " +
               std::to_string(game.Score());
    if (scene.toolManager && scene.toolManager->toolPrice != game.GetWallet().Prices())
        return "the prices shown are not the game's";
    int coins = StoredCoins::Coins();
    if (coins < 0)
        return "the stored coins are " + std::to_string(coins);
    return CheckReplay(game);
}

} // namespace game
