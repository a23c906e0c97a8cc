#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "game/board/BoardCell.h"
#include "game/board/Event.h"
#include "game/board/GameTable.h"
#include "game/board/Step.h"
#include "game/feel/MergeFeel.h"
#include "game/feel/MergePopup.h"

namespace game {

class Block;
class MapManager;

// How the board feels: its sounds and the little animations around the rules, none of which changes a rule
// or a timing. It hears the game's events (a move, a turn, a drop, a merge) and the board's steps as the
// board view begins to show them (falls and rises that land, the blocks of a merge, a destroyed block, a
// swap), and the exchange tool's first choice; it watches only the shown board's top row, for the danger
// warning.
class BoardFeel : public engine::Component {
public:
    // The scene's game and the board that shows it, handed over when the scene is built.
    std::shared_ptr<GameTable> table;
    engine::Ref<MapManager> mapManager;
    // The body colour of each value's picture, as the scene draws its blocks (a value shows colour value mod
    // their number), handed over with the scene; the sparks take it.
    std::vector<engine::Color> blockColors;

    void Start() override;
    void Update() override;

    // The body colour of a value's picture; white when the scene gave no colours.
    engine::Color ColorOf(int value) const;

    // Hears an event of the scene's game as its turn is shown.
    void Heard(const Event& event);

private:
    void Playing(const Step& step);
    // A merge into cell (X, Y) has reached its survivor and earned POINTS, the CHAIN-th merge of its turn: the
    // survivor answers, sparks fly, and "+N" (with the chain from the second merge of a turn) floats up in the
    // open space above. A survivor that took the last skin clears with a bigger burst.
    void Merged(int x, int y, int points, int chain);
    // The destroy tool takes BLOCK: it bursts.
    void Destroyed(const Block& block);
    void NoticeLandings();
    void NoticeExchange();
    void NoticeDanger();
    void Flash(const Block& block);
    engine::Vector3 CellCentre(int x, int y) const;

    // A block on its way down (or up a row), and the height it started from. It lands when it reaches its cell,
    // and where the board shows it another way than its own 0.3 s move (a fall begun early, a survivor sinking
    // with its merge, a block the merge takes before it has reached its cell) it lands when that move would
    // have: from START, through the world points WAY over SECONDS, eased as the board's moves are. So the
    // bounce and the sound of every landing keep the game's pace.
    struct Fall {
        engine::Ref<Block> block;
        float fromY = 0;
        std::vector<engine::Vector3> way;
        double start = 0;
        float seconds = 0;
    };
    // How far the board's own move of FALL had gone in the last frame drawn, from 0 to 1.
    static float Progress(const Fall& fall);
    std::vector<Fall> falling;
    MergeFeel merge;
    MergePopup popup;
    engine::Ref<engine::GameObject> highlight;
    engine::Ref<engine::GameObject> warning;
    // The exchange tool's first choice, and the swap told since the last frame, flashed in the next.
    std::optional<BoardCell> chosen;
    std::optional<Step> swap;
};

// Adds the board's feel to a game scene.
BoardFeel& AddBoardFeel();

} // namespace game
