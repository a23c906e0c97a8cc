#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "game/board/BoardCell.h"
#include "game/board/Event.h"
#include "game/board/GameTable.h"
#include "game/board/Step.h"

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
    // Where the chain banner shows: the screen's canvas.
    engine::Ref<engine::GameObject> canvas;
    // The scene's game and the board that shows it, handed over when the scene is built.
    std::shared_ptr<GameTable> table;
    engine::Ref<MapManager> mapManager;

    void Start() override;
    void Update() override;

    // The colour a block's picture shows, for its sparks.
    static engine::Color ColorOf(const Block& block);

    // Hears an event of the scene's game as its turn is shown.
    void Heard(const Event& event);

private:
    void Playing(const Step& step);
    // A merge into cell (X, Y) has ended and earned POINTS, the CHAIN-th merge of its turn: the survivor pops,
    // sparks fly, "+N" floats up, and from the second merge of a turn a chain banner shows. A survivor that
    // took the last skin clears with a bigger burst.
    void Merged(int x, int y, int points, int chain);
    // The destroy tool takes BLOCK: it bursts.
    void Destroyed(const Block& block);
    void NoticeLandings();
    void NoticeExchange();
    void NoticeDanger();
    void Flash(const Block& block);
    engine::Vector3 CellCentre(int x, int y) const;

    // A block on its way, and the height it started from.
    struct Fall {
        engine::Ref<Block> block;
        float fromY;
    };
    std::vector<Fall> falling;
    engine::Ref<engine::GameObject> highlight;
    engine::Ref<engine::GameObject> warning;
    // The exchange tool's first choice, and the swap told since the last frame, flashed in the next.
    std::optional<BoardCell> chosen;
    std::optional<Step> swap;
};

// Adds the board's feel to a game scene, after its screen (the chain banner shows on the screen's canvas).
BoardFeel& AddBoardFeel();

} // namespace game
