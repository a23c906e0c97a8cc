#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TimedTask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "game/board/Block.h"
#include "game/board/Dir.h"
#include "game/board/GameDate.h"
#include "game/board/GameMode.h"
#include "game/board/PressRouter.h"
#include "game/board/RandomStream.h"

namespace game {

class BlockCreator;
class GameDateSaveLoad;
class MapManager;
class ToolManager;
class UIManager;

// The game driver: turns swipes and keys into moves of the piece in play, drops it, runs the
// settle cycle that follows, and brings the next piece or ends the game.
class MainControl : public engine::Component {
public:
    static engine::Ref<MainControl> instance;

    // The scene resumed a saved game.
    bool isLoadDate = false;
    // The back key asked to leave for the title scene.
    bool isBackHome = false;
    GameMode gameMode = GameMode::domino;
    // Domino skins, indexed by value; their number is the number of domino values.
    std::vector<engine::SpritePtr> skins;
    // Number sprites (20); a value shows sprite value mod 20.
    std::vector<engine::SpritePtr> numberSkins;
    std::vector<engine::Color> skinColors;
    // Carrier of the piece in play.
    engine::Ref<engine::Transform> block;
    float dir = 0;
    float ydir = 0;
    // World length of one sideways step.
    float moveDistance = GameDate::childWidth;
    std::string blockTag = "block";
    bool isPicked = true;
    // A drop was started this frame.
    bool isDrop = false;
    // Input lock: while true the piece ignores the player.
    bool notTouch = false;
    // The last gravity step moved a block.
    bool haveDroped = false;
    bool moveInterval = false;
    // Number of shapes.
    int blockCount = 4;
    // Highest value a new number-mode block may draw; merges raise it.
    int highNum = 5;
    engine::Ref<engine::BoxCollider2D> rayInfo;
    // Pointer at the last accepted press [0] and release [1], screen pixels.
    engine::Vector2 mousePos[2];
    Dir touchDir = Dir::none;
    engine::Ref<Block> cacheBlock;
    // Says whose each press is; the piece takes only the board's.
    PressRouter router;
    // The game's own random numbers, which draw its pieces: taken over from the run's sequence where it
    // stands when the scene starts and handed back when the scene ends, so that a seeded run of several
    // games repeats and nothing else the run draws (an ad, an effect) changes a game's pieces.
    RandomStream pieces;
    // The scene's board, piece generator, tools, screen and save file, handed over when the scene is built.
    engine::Ref<MapManager> mapManager;
    engine::Ref<BlockCreator> blockCreator;
    engine::Ref<ToolManager> toolManager;
    engine::Ref<UIManager> uiManager;
    engine::Ref<GameDateSaveLoad> gameDateSaveLoad;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Sets the merge target from the game mode: 2 for number, 3 for domino.
    void ManageGameMode();
    // One frame of piece control: a finished swipe or a key press becomes one action.
    void ControlBlock();
    // Classifies this frame's pointer release against the last press.
    Dir TouchReact();
    // Shifts the piece one column (+1 right, -1 left) when it has room.
    void MoveBlock(int n);
    // Enters the piece into the board, lets it fall and starts the settle cycle.
    void DropBlock();
    // Takes the carrier of the new piece.
    void SetBlock(engine::Transform& carrier);
    // Makes the next piece of a random shape (or the one a save has drawn already), ends the turn and
    // gives the player control back.
    void CreateBlock();
    // Draws the shape of a new piece.
    int DrawShape();
    // Draws the value of a new block: in number mode from 0 to top, in domino mode one of the skins.
    int DrawValue(int top);
    // Writes the game to the save file and marks it to resume, as the turn in progress will have left
    // it; nothing once the game is over. True when it saved.
    bool LeaveWithSave();
    // The settle cycle after a drop: fall, searches and merges, then the next piece or game over.
    engine::TimedTask CheckBomb();
    // The search-and-fall loop: one search per pass, lowest value first, until the list is empty.
    engine::TimedTask SecondBombCheck();
    // Settles the board after a tool has changed it.
    engine::TimedTask ComonCheckBomb();
    // True (and isGameover set) when a block is left in a spawn row.
    bool CheckGameover();
    // Sorts a search list by value, lowest first, by the exchange sort the merges depend on.
    void RankList(std::vector<engine::Ref<Block>>& list);
    // Leaves for the title scene, with save, once the back key was pressed and the piece is
    // free (not while a drop, a tool or a rising row is settling, nor after the game over).
    void BackHome();
    // True while a settle (drop, tool, rising row) is running.
    bool IsSettling() const { return settling > 0; }

private:
    // Counts a running settle task for as long as it lives, even when it is stopped early.
    class SettleScope {
    public:
        explicit SettleScope(MainControl& control);
        SettleScope(const SettleScope&) = delete;
        SettleScope& operator=(const SettleScope&) = delete;
        ~SettleScope();

    private:
        engine::Ref<MainControl> owner;
    };
    friend class MapManager;

    Dir KeyReact() const;

    int settling = 0;
    // The last press was the piece's and its release is still to come.
    bool swipeStarted = false;
    // Piece control ignored input in the last frame it ran.
    bool wasIgnoring = false;
    // The trip to the background saved the game; the resume flag as it stood before (none: it was never stored).
    bool savedForBackground = false;
    std::optional<int32_t> flagBeforeBackground;
};

} // namespace game
