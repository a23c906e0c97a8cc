#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace game {

class MainControl;
class MapManager;

// Makes and shapes the piece in play: a shape window inside a grid as wide as the board,
// one block per filled cell in the spawn rows, gathered under a carrier the driver moves.
class BlockCreator : public engine::Component {
public:
    static engine::Ref<BlockCreator> instance;

    // Carrier of a piece (unit scale, so parenting keeps the blocks in place).
    engine::Template parentBlock;
    // One block.
    engine::Template childBlock;
    // Shape of the piece in play.
    int blockIndex = 0;
    engine::Ref<engine::Transform> parentTransform;
    // Entry 0 is empty; entry e is the block numbered e in blockShapeArray.
    std::vector<engine::Ref<engine::Transform>> createdBlockList;
    int blockCount = 4;
    int blockWidth = 3;
    int width = 7;
    int height = 8;
    int subHeight = 3;
    // Board column of the shape window's left edge, 0 to width - blockWidth.
    int startXpos = 0;
    int startYpos = 0;
    // [row][board column]; row 0 is the piece's top. 0 empty, e >= 1 block number e.
    std::vector<std::vector<int>> blockShapeArray;
    float childWidth = 2.1f;
    float childHeight = 2.25f;
    // The next piece, when a save made during a drop's settle has drawn it before its time: its
    // shape and its blocks' values, in block order. The piece is made as drawn.
    struct NextPiece {
        int shape = 0;
        std::vector<int> values;
    };
    std::optional<NextPiece> nextPiece;
    // The scene's driver and board, handed over when the scene is built.
    engine::Ref<MainControl> mainControl;
    engine::Ref<MapManager> mapManager;

    void Awake() override;

    // Makes the piece of a shape in the current window and hands its carrier to the driver.
    void CreateBlockList(int shape);
    // Draws the next piece as the driver will ask for it, once: a random shape, then each block's
    // value from 0 to top (number mode) or among the skins.
    const NextPiece& DrawNextPiece(int top);
    // Shifts the piece one column (+1 right, -1 left) in the grid; false when a block is at the edge.
    bool MoveBlocks(int d);
    // Turns the piece a quarter turn clockwise and places its blocks anew.
    void RotateBlockList();
    // Gives the piece's blocks saved values, in list order; entries that are not integers are skipped.
    void SetCreateBlockListColor(const std::vector<std::string>& texts);
    // Copies a shape of the shape table into the window.
    void CopyArray(int shape);
    // Clears the whole grid (the window stays where it is).
    void ResetBlockShapeArray();
    // Number of all-empty window rows at the bottom (3 for an empty window).
    int GetDownZeroRowNum() const;
    // A copy of the window's 3 x 3 entries.
    std::vector<std::vector<int>> CopyShapeArray() const;
    // Puts a 3 x 3 grid into the window at its current place.
    void MoveBlockShapeArray(const std::vector<std::vector<int>>& m);
    // Puts a 3 x 3 grid d columns from the old window, clipped at the right edge.
    void MoveBlockShapeArrayOverBorder(const std::vector<std::vector<int>>& m, int d, int old);
    // Puts a 3 x 3 grid d columns from the old window, clipped at the left edge.
    void MoveBlockShapeArrayOverBorder2(const std::vector<std::vector<int>>& m, int d, int old);
    // Largest board column holding a block (-1 for none).
    int GetMaxSide() const;
    // Smallest board column holding a block (width for none).
    int GetMinSide() const;
    // Turns the window's entries a quarter turn clockwise.
    void RotateBlock();
    // Moves each block to the place of its entry after a turn.
    void CreateRotateBlock();
    // Number of all-empty window columns at the left (3 for an empty window).
    int GetLeftColumnNum() const;
    // Brings startXpos back into the board; true when it had to.
    bool ResetStartX();
    // One text per grid row, its values written one after another.
    static std::vector<std::string> PrintBlockArr(const std::vector<std::vector<int>>& grid);

private:
    // Where the block in window row r, column c stands, k being the window's all-empty rows at the
    // bottom: the piece's lowest row always in the lowest spawn row.
    engine::Vector3 PlacementPosition(int r, int c, int k) const;
};

} // namespace game
