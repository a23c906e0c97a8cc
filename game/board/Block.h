#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TimedTask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UIText.h"
#include "game/board/BoardCell.h"
#include "game/board/Step.h"

namespace game {

class MainControl;
class MapManager;

// One block of the board as the player sees it: it stands in a cell, shows its value in the scene's mode,
// falls, slides into a merge's survivor or rises to the next value, as the game's steps say.
class Block : public engine::Component {
public:
    // Place on the path of the search that reached it; 1 for the start block.
    int step = 1;
    int xPos = 0;
    int yPos = 0;
    // The cell the search reached this block from.
    int previousX = 0;
    int previousY = 0;
    // The row the block stood in when its last Drop began.
    int previousYpos = 0;
    // Domino: skin index. Number: the number shown minus 1.
    int colorIndex = 0;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    // A Drop has changed the row and the grids are not yet updated (SetEmptyState lowers it).
    bool isDrop = false;
    engine::UIText* textLabel = nullptr;
    // Shows the number in number mode.
    engine::TextMesh* textMesh = nullptr;
    int len = 20;
    // The scene's driver and board, handed over by the block's template.
    engine::Ref<MainControl> mainControl;
    engine::Ref<MapManager> mapManager;

    void Awake() override;
    void Start() override;

    // Shows the number label in number mode and hides it in domino mode.
    void ModeChoose();
    // Takes the value the game drew for a new block and shows it.
    void InitCreate(int value);
    // Shows the value as a number sprite and label.
    void SetText();
    // Shows the value in the scene's mode.
    void SetSprite();
    // The block's value.
    int GetColor() const { return colorIndex; }
    // Enters the block into the board at the cell the game gave it (its spawn cell, or the first free one
    // above); a block the game found no room for goes.
    void GetPos(BoardCell entry);
    // Takes a row of its column that the game gave it, and the board view follows; MoveBlock then animates
    // the fall.
    void Drop(int row);
    // Moves the block in the grids from its previous row to its new row.
    void SetEmptyState();
    // Sets the block's cell (and nothing else).
    void SetPos(int x, int y);
    // Animates the block to the position of its cell over one fall time.
    void MoveBlock();
    // Shows the group search from the block's cell and its merge; they stop if the block goes.
    engine::TimedTask SearchBomb();
    // Plays a merge's last step for its survivor: a Grade shows the next value, a Remove (the last
    // domino skin merged) frees the cell at once and fades the block out.
    void UpdateGrade(const Step& grade);
    // Removes the block from the board and the scene.
    void DestroySelf();

private:
    void ShowSprite(const engine::SpritePtr& sprite);
};

} // namespace game
