#pragma once

// Boards laid out by hand for the benchmarks: blocks put straight into cells, as a resumed save
// would, and a board emptied again between iterations.

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/board/Block.h"
#include "game/board/GameDate.h"
#include "game/board/MapManager.h"
#include "game/scenes/GameScene.h"

namespace bench {

// A block of VALUE standing in cell (X, Y), registered in both of the board's grids.
inline game::Block& PlaceBlock(int x, int y, int value)
{
    game::MapManager& map = *game::MapManager::instance;
    auto& object = engine::Object::Instantiate(game::BlockTemplate(), map.CellPosition(x, y));
    game::Block& block = *object.GetComponent<game::Block>();
    block.SetPos(x, y);
    block.previousYpos = y;
    block.colorIndex = value;
    block.SetSprite();
    map.isEmpty[static_cast<size_t>(x)][static_cast<size_t>(y)] = false;
    map.blocks[static_cast<size_t>(x)][static_cast<size_t>(y)] = &block;
    return block;
}

// Every cell of the board, spawn rows included, empty again and its blocks gone.
inline void ClearBoard()
{
    game::MapManager& map = *game::MapManager::instance;
    for (int x = 0; x < game::GameDate::width; ++x)
        for (int y = 0; y < game::GameDate::height + game::GameDate::blockWidth; ++y) {
            if (game::Block* block = map.BlockAt(x, y))
                engine::Object::DestroyImmediate(block->gameObject());
            map.isEmpty[static_cast<size_t>(x)][static_cast<size_t>(y)] = true;
            map.blocks[static_cast<size_t>(x)][static_cast<size_t>(y)] = nullptr;
        }
}

} // namespace bench
