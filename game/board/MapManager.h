#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TimedTask.h"
#include "game/board/Block.h"
#include "game/board/Board.h"
#include "game/board/GameDate.h"
#include "game/board/Step.h"

namespace game {

class BlockCreator;
class GameDateSaveLoad;
class MainControl;
class ToolManager;
class UIManager;

// The board in the scene: which cell holds which block, the settle cycle's search list, and the
// background tiles that map points to cells. The rules (group search and merge, gravity, the rising
// row) are the model's (Board); the operations here ask it and play its steps back with their tweens
// and waits. Grids are indexed [column][row], row 0 at the bottom; rows 8 to 10 are the spawn rows.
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
    // The scene's driver, piece generator, tools, screen and save file, handed over when the scene is built.
    engine::Ref<MainControl> mainControl;
    engine::Ref<BlockCreator> blockCreator;
    engine::Ref<ToolManager> toolManager;
    engine::Ref<UIManager> uiManager;
    engine::Ref<GameDateSaveLoad> gameDateSaveLoad;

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

    // What the turn in progress (a drop, a tool, a rising row) leaves once it has played out: the
    // board, the score and the highest value a new number block may draw. A save made meanwhile
    // writes it; empty between turns.
    struct TurnEnd {
        Board board;
        int score = 0;
        int highNum = 0;
        // A drop: the piece is on the board, and the next one is still to be drawn.
        bool drawsPiece = false;
    };
    std::optional<TurnEnd> turnEnd;

    // The model of the board as it stands: every block registered in the grids, in grid order, under
    // the id of its place in `named`.
    Board Model(std::vector<engine::Ref<Block>>& named) const;
    // The cell a block of the piece dropped from a spawn cell enters the grids at, by the board's rule;
    // outside the board when it has no place.
    BoardCell EntryCell(BoardCell spawn) const;
    // The ids of a search list's blocks, leaving out those that no longer stand in their cell.
    std::vector<int> Ids(const std::vector<engine::Ref<Block>>& list, const std::vector<engine::Ref<Block>>& named) const;
    // Remembers what a turn that has just begun will leave: the model after it, and its steps.
    void BeginTurn(const Board& after, const std::vector<Step>& steps, bool drawsPiece = false);
    // The drop in progress leaves a block in a spawn row: the game will be over.
    bool TurnEndsGame() const { return turnEnd && turnEnd->drawsPiece && turnEnd->board.Over(); }
    // The turn has played out.
    void EndTurn() { turnEnd.reset(); }
    // The board, score and next-piece range a save writes: the turn's end, or the board at rest.
    TurnEnd Resting() const;
    // Plays a merge of the model: the absorbed blocks slide along their paths into the survivor over
    // moveTime and go; then their cells are freed and scored, and the survivor takes its next value.
    engine::TimedTask PlayMerge(std::vector<Step> steps, std::vector<engine::Ref<Block>> named);
    // Plays the falls of a gravity step of the model: the grids follow them, every block on the board
    // heads for its cell, and haveDroped is raised when one moved.
    void PlayFalls(const std::vector<Step>& falls, const std::vector<engine::Ref<Block>>& named);

    // World position of a cell at depth 0.
    engine::Vector3 CellPosition(int x, int y) const;
    // The live block registered at a cell, or nullptr (also outside the board).
    Block* BlockAt(int x, int y) const;

private:
    // The search-and-fall loop after a rising row; the turn ends with it.
    engine::TimedTask SettleLiftedRow();
};

} // namespace game
