#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TimedTask.h"
#include "game/board/Block.h"
#include "game/board/GameDate.h"

namespace game {

// The board: which cell holds which block, the settle cycle's search list, the group search
// and merge, gravity, the rising row, and the background tiles that map points to cells.
// Grids are indexed [column][row], row 0 at the bottom; rows 8 to 10 are the spawn rows.
class MapManager : public engine::Component {
public:
    static engine::Ref<MapManager> instance;

    engine::Template backgroundTile;
    int width = GameDate::width;
    int height = GameDate::height;
    int blockCount = 4;
    float moveDelay = 0.3f;
    float startX = 0;
    // World y of row 0.
    float startY = -(GameDate::childHeight * GameDate::height);
    float xoffset = GameDate::childWidth;
    float yoffset = GameDate::childHeight;
    std::vector<std::vector<bool>> isEmpty;
    std::vector<std::vector<bool>> isFinded;
    std::vector<std::vector<engine::Ref<Block>>> blocks;
    // The blocks of the piece in play, in creation order; not in the grids until the drop.
    std::vector<engine::Ref<Block>> presentBlockList;
    // The settle cycle's search list: blocks from which a group search is still to run.
    std::vector<engine::Ref<Block>> secondDropBlockList;
    // One list per start cell (x + y * width): the group last found from that cell.
    std::vector<std::vector<engine::Ref<Block>>> blockListsForSearch;
    // Neighbour offsets: right, left, up, down.
    int oneStep[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Since the scene started: merges made, and the points their absorbed blocks added to the
    // score (what the built-in player and its board checks count against the score).
    int mergeCount = 0;
    int64_t mergePoints = 0;

    void Awake() override;
    void Start() override;

    // Lays one background tile under each of the 77 cells.
    void CreateBackgroudTiles();
    // True when the cell lies outside the board (the spawn rows are inside).
    bool IsOverBound(int x, int y) const;
    // Clears every found mark of the group search.
    void ResetFindedState();
    // Breadth-first search of the equal-valued group at a cell, then its merge.
    engine::TimedTask SearchPossibleBomb(int startX, int startY);
    // Merges the group last found from a cell into its start block when it is large enough.
    engine::TimedTask DoMove(int startX, int startY);
    // World points of the search path from a group block's cell back to the start cell.
    std::vector<engine::Vector3> StoreArray(int startX, int startY, int endX, int endY);
    // Gravity over the whole board; every block that moved joins the search list.
    void DropAllCheck();
    // Lets the dropped piece's blocks fall from the spawn rows.
    void DropPresentBlocks();
    // Pushes the visible board up one row, fills row 0 with new blocks and settles the board;
    // does nothing while a settle runs or a tool is picked.
    void LiftRowBlock();
    // Settles the board after a rising row.
    engine::TimedTask LiftedBombCheck();

    // World position of a cell at depth 0.
    engine::Vector3 CellPosition(int x, int y) const;
    // The live block registered at a cell, or nullptr (also outside the board).
    Block* BlockAt(int x, int y) const;
};

} // namespace game
