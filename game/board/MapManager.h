#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/TimedTask.h"
#include "game/board/Block.h"
#include "game/board/BoardCell.h"
#include "game/board/GameDate.h"
#include "game/board/GameTable.h"
#include "game/board/MergePlan.h"
#include "game/board/Step.h"

namespace game {

class BlockCreator;
class MainControl;

// The board as the player sees it: a sprite for each block of the game (by the block's id), the cell each
// stands in while the game's steps play, and the background tiles that turn a point back into a cell. The
// game holds the board and decides every rule; the operations here play its steps back with their tweens
// and waits: a Fall is a 0.3 s move (begun early where a merge clears its way), an Absorb a slide into the
// survivor over moveTime. Grids are indexed [column][row], row 0 at the bottom; rows 8 to 10 are the spawn rows.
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
    // Seconds of a merge's slide (the stored settings' moveTime, handed over with the scene).
    float moveTime = 0.5f;
    // The block shown standing in each cell.
    std::vector<std::vector<engine::Ref<Block>>> blocks;
    // The blocks of the piece in play, in the piece's block order; not on the board until the drop.
    std::vector<engine::Ref<Block>> presentBlockList;
    // Since the scene started: merges shown, and the points their absorbed blocks added to the score.
    int mergeCount = 0;
    int64_t mergePoints = 0;
    // The scene's game, driver and piece view, handed over when the scene is built.
    std::shared_ptr<GameTable> table;
    engine::Ref<MainControl> mainControl;
    engine::Ref<BlockCreator> blockCreator;

    void Awake() override;
    // Lays the background tiles and shows the game.
    void Start() override;

    // Shows the game as it stands: its board (a resumed one has blocks) and its piece, in place of what was shown.
    void ShowGame();
    // Lays one background tile under each of the 77 cells.
    void CreateBackgroudTiles();
    // True when the cell lies outside the board (the spawn rows are inside).
    bool IsOverBound(int x, int y) const;
    // No block is shown standing in the cell.
    bool isEmpty(int x, int y) const { return BlockAt(x, y) == nullptr; }
    // The cell of the background tile under a world point (the 2D point query on the tiles): none off the
    // tiles.
    std::optional<BoardCell> CellUnder(engine::Vector2 point) const;
    // World position of a cell at depth 0.
    engine::Vector3 CellPosition(int x, int y) const;
    // The live block shown in a cell, or nullptr (also outside the board).
    Block* BlockAt(int x, int y) const;
    // The sprite that shows the game's block ID, or nullptr once it has gone.
    Block* Sprite(int id) const;

    // The dropped piece's blocks enter the board where the game says (a block with no room goes).
    void EnterPresentBlocks();
    // Lets the dropped piece's blocks fall from the spawn rows.
    void DropPresentBlocks();
    // A group search is the next step of the turn being shown.
    bool SearchDue() const;
    // The block the next search starts from, or nullptr when it has gone.
    Block* SearchStart() const;
    // Shows the search of the equal-valued group at a cell, then its merge.
    engine::TimedTask SearchPossibleBomb(int startX, int startY);
    // Shows the merge of the group found from a cell, when it was large enough, as its MergePlan says: the others
    // slide along their paths into the start block over moveTime and go, while the falls the merge lets begin
    // early set off; then their cells are freed and scored, and the start block takes its next value.
    engine::TimedTask DoMove(int startX, int startY);
    // Shows a gravity step: the blocks the game let fall take their new cells, every block on the board
    // heads for its cell (a fall the merge began carries on), and haveDroped is raised when one moved.
    void DropAllCheck();
    // BLOCK's fall of the coming gravity step is already under way, begun by the merge before it.
    bool FallingEarly(const Block* block) const;
    // Asks the game for a rising row and shows it: the visible board moves up a row, a new row fills row 0,
    // and the board settles. Nothing while a turn is shown, a tool is picked or the game is over.
    void LiftRowBlock();
    // Settles the board after a rising row.
    engine::TimedTask LiftedBombCheck();

private:
    // Makes the sprite of the game's block ID of a value at a cell (not yet shown standing there).
    Block* Make(int id, BoardCell cell, int value);
    // BLOCK is the sprite of the game's block ID (none for -1).
    void Name(int id, Block* block);
    // The search-and-fall loop after a rising row; the turn ends with it.
    engine::TimedTask SettleLiftedRow();
    // Begins a fall of the gravity step to come when the merge's plan says.
    engine::TimedTask FallEarly(MergePlan::Fall fall);
    // World points of a way through CELLS.
    std::vector<engine::Vector3> Points(const std::vector<BoardCell>& cells) const;

    std::vector<engine::Ref<Block>> sprites;
    std::vector<engine::Ref<Block>> fallingEarly;
};

} // namespace game
