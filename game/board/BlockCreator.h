#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/board/GameTable.h"
#include "game/board/Piece.h"

namespace game {

class MainControl;
class MapManager;

// Shows the piece in play: one block per filled cell of the game's shape window, in the spawn rows, gathered
// under a carrier the driver moves. The game shapes, moves and turns the piece (its Piece holds the shape
// window and its operations); this view asks it and puts the blocks where it says.
class BlockCreator : public engine::Component {
public:
    static engine::Ref<BlockCreator> instance;

    // Carrier of a piece (unit scale, so parenting keeps the blocks in place).
    engine::Template parentBlock;
    // One block.
    engine::Template childBlock;
    engine::Ref<engine::Transform> parentTransform;
    // Entry 0 is empty; entry e is the block numbered e in the shape window.
    std::vector<engine::Ref<engine::Transform>> createdBlockList;
    int blockCount = 4;
    int blockWidth = 3;
    int width = 7;
    int height = 8;
    int subHeight = 3;
    int startYpos = 0;
    float childWidth = 2.1f;
    float childHeight = 2.25f;
    // The scene's game, driver and board, handed over when the scene is built.
    std::shared_ptr<GameTable> table;
    engine::Ref<MainControl> mainControl;
    engine::Ref<MapManager> mapManager;

    void Awake() override;

    // Shape of the piece shown in play (the one dropped, while its turn is shown).
    int blockIndex = 0;
    // Board column of the shape window's left edge, 0 to width - blockWidth.
    int startXpos() const;
    // The shape grid of the piece in play: [row][board column]; row 0 is the piece's top.
    const Piece::Grid& blockShapeArray() const;
    // Shows the game's piece in play: its blocks in their spawn cells, under a new carrier handed to the driver.
    void CreateBlockList();
    // Asks the game to shift the piece one column (+1 right, -1 left); false when a block is at that edge.
    bool MoveBlocks(int d);
    // Asks the game to turn the piece a quarter turn clockwise and places its blocks anew.
    void RotateBlockList();
    // Moves each block to the place of its entry after a turn.
    void CreateRotateBlock();
    // Number of all-empty window rows at the bottom (3 for an empty window).
    int GetDownZeroRowNum() const;
    // A copy of the window's 3 x 3 entries.
    std::vector<std::vector<int>> CopyShapeArray() const;
    // Largest board column holding a block (-1 for none).
    int GetMaxSide() const;
    // Smallest board column holding a block (width for none).
    int GetMinSide() const;
    // Number of all-empty window columns at the left (3 for an empty window).
    int GetLeftColumnNum() const;
    // One text per grid row, its values written one after another.
    static std::vector<std::string> PrintBlockArr(const std::vector<std::vector<int>>& grid);

private:
    const Piece& InPlay() const { return table->Game().GetPiece(); }
};

} // namespace game
