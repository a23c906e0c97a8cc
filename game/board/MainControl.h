#pragma once

#include <memory>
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
#include "game/board/GameTable.h"
#include "game/board/PressRouter.h"

namespace game {

class BlockCreator;
class MapManager;

// The game driver: turns swipes and keys into the player's intents for the piece in play, and shows the
// turn a drop starts: the fall, the settle cycle, then the next piece or the game's end. The game decides
// every rule; the driver only asks and plays back.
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
    // The last gravity step moved a block.
    bool haveDroped = false;
    // A drop or a tool has settled, or a merge has been made, since the scene started; nothing decides on it.
    bool isBombed = false;
    // Where the game-over screenshot goes (the share manager's file, in the data directory).
    std::string screenshotName;
    bool moveInterval = false;
    // Number of shapes.
    int blockCount = 4;
    engine::Ref<engine::BoxCollider2D> rayInfo;
    // Pointer at the last accepted press [0] and release [1], screen pixels.
    engine::Vector2 mousePos[2];
    Dir touchDir = Dir::none;
    engine::Ref<Block> cacheBlock;
    // Says whose each press is; the piece takes only the board's.
    PressRouter router;
    // The scene's game, and the board and piece views that show it, handed over when the scene is built.
    std::shared_ptr<GameTable> table;
    engine::Ref<MapManager> mapManager;
    engine::Ref<BlockCreator> blockCreator;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Input lock: the piece ignores the player while a turn is shown, while a tool is picked, once the
    // game is over, and after SetNotTouched until the next piece or the end of a tool use.
    bool notTouch() const;
    // Highest value a new number-mode block may draw; merges raise it.
    int highNum() const;
    // The least number of connected equal blocks that merge: 3 in domino, 2 in number.
    int tagetBombNum() const;
    // The game has ended (from the moment the settle cycle's game-over test found it).
    bool isGameover() const;
    // One frame of piece control: a finished swipe or a key press becomes one action.
    void ControlBlock();
    // Classifies this frame's pointer release against the last press.
    Dir TouchReact();
    // Shifts the piece one column (+1 right, -1 left) when it has room.
    void MoveBlock(int n);
    // Drops the piece: its blocks enter the board and fall, and the settle cycle shows the rest of the turn.
    void DropBlock();
    // Takes the carrier of the new piece.
    void SetBlock(engine::Transform& carrier);
    // Shows the next piece the game has drawn and gives the player control back.
    void CreateBlock();
    // The settle cycle after a drop: fall, searches and merges, then the next piece or game over.
    engine::TimedTask CheckBomb();
    // The search-and-fall loop of the turn being shown: one pass per search, each with its merge and falls.
    engine::TimedTask SecondBombCheck();
    // Settles the board after a tool has changed it.
    engine::TimedTask ComonCheckBomb();
    // True (and the game over) when the turn shown has left a block in a spawn row.
    bool CheckGameover();
    // Sorts a list of blocks by value, lowest first, by the exchange sort the merges depend on.
    void RankList(std::vector<engine::Ref<Block>>& list);
    // Leaves for the title scene, with save, once the back key was pressed and the piece is free (not while
    // a turn is shown, a tool is picked, nor after the game over).
    void BackHome();

private:
    Dir KeyReact() const;

    // The last press was the piece's and its release is still to come.
    bool swipeStarted = false;
    // Piece control ignored input in the last frame it ran.
    bool wasIgnoring = false;
};

} // namespace game
