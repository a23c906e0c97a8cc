#include "game/autoplay/BoardInvariants.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/board/Block.h"
#include "game/board/GameDate.h"
#include "game/board/MapManager.h"
#include "game/screens/UIManager.h"
#include "game/save/StoredCoins.h"

namespace game {

namespace {

constexpr int rows = GameDate::height + GameDate::blockWidth;

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string CheckGrids(const MapManager& map)
{
    for (int x = 0; x < GameDate::width; ++x) {
        bool gap = false;
        for (int y = 0; y < rows; ++y) {
            Block* block = map.blocks[x][y].Get();
            bool empty = map.isEmpty[x][y];
            if (empty && block)
                return "cell " + At(x, y) + " is marked empty but holds a block";
            if (!empty && !block)
                return "cell " + At(x, y) + " is marked taken but holds no live block";
            if (block && (block->xPos != x || block->yPos != y))
                return "the block in cell " + At(x, y) + " takes itself for " + At(block->xPos, block->yPos);
            if (block && gap)
                return "the block in cell " + At(x, y) + " stands over an empty cell";
            gap = gap || empty;
            if (block && y >= GameDate::height && !GameDate::isGameover)
                return "the block in spawn cell " + At(x, y) + " is left there and the game goes on";
        }
    }
    return {};
}

std::string CheckObjects(engine::Scene& scene, const MapManager& map)
{
    std::map<const Block*, int> places;
    for (int x = 0; x < GameDate::width; ++x)
        for (int y = 0; y < rows; ++y)
            if (const Block* block = map.blocks[x][y].Get())
                ++places[block];
    for (const auto& piece : map.presentBlockList)
        if (const Block* block = piece.Get())
            ++places[block];
    for (const Block* block : scene.FindAll<Block>()) {
        int count = places[block];
        if (count != 1)
            return "a live block of value " + std::to_string(block->colorIndex) + " at " +
                   At(block->xPos, block->yPos) + " is in " + std::to_string(count) + " places (cells and piece)";
    }
    return {};
}

} // namespace

std::string BoardInvariants::Check(engine::Scene& scene, int64_t expectedScore)
{
    if (!MapManager::instance)
        return {};
    const MapManager& map = *MapManager::instance;
    if (std::string failure = CheckGrids(map); !failure.empty())
        return failure;
    if (std::string failure = CheckObjects(scene, map); !failure.empty())
        return failure;
    if (!map.secondDropBlockList.empty())
        return "the search list still holds " + std::to_string(map.secondDropBlockList.size()) +
               " blocks once the board is still";
    if (map.uiManager && map.uiManager->score != expectedScore)
        return "the score is " + std::to_string(map.uiManager->score) + " but the merges earned " +
               std::to_string(expectedScore);
    int coins = StoredCoins::Coins();
    if (coins < 0)
        return "the stored coins are " + std::to_string(coins);
    return {};
}

} // namespace game
