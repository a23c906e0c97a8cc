#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "game/board/Step.h"

namespace game {

class Block;

// How the board feels: its sounds and the little animations around the rules, none of which changes a rule
// or a timing. The board calls it at a few moments (a move, a turn, a drop, a merge, a destroyed block); the
// rest it notices by itself each frame (blocks landing, the exchange tool's choice, blocks in the top row).
class BoardFeel : public engine::Component {
public:
    static engine::Ref<BoardFeel> instance;

    // Where the chain banner shows: the screen's canvas.
    engine::Ref<engine::GameObject> canvas;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The piece moved a column.
    static void Moved();
    // The piece turned.
    static void Turned();
    // The piece was dropped.
    static void Dropped();
    // A merge's STEPS begin to play, on the blocks NAMED by the steps' numbers: the absorbed blocks slide in
    // beneath the survivor, shrinking and fading as they go.
    static void Merging(const std::vector<Step>& steps, const std::vector<engine::Ref<Block>>& named);
    // A merge into cell (X, Y) has ended and earned POINTS: the survivor pops, sparks fly, "+N" floats up, and
    // from the second merge of a turn a chain banner shows. A survivor that took the last skin clears with a
    // bigger burst.
    static void Merged(int x, int y, int points);
    // The destroy tool takes BLOCK: it bursts.
    static void Destroyed(const Block& block);

    // The colour a block's picture shows, for its sparks.
    static engine::Color ColorOf(const Block& block);

private:
    void NoticeLandings();
    void NoticeExchange();
    void NoticeDanger();
    void Flash(const Block& block);

    // Merges since the board was last at rest: the chain's length.
    int chain = 0;
    // A block on its way, and the height it started from.
    struct Fall {
        engine::Ref<Block> block;
        float fromY;
    };
    std::vector<Fall> falling;
    engine::Ref<engine::GameObject> highlight;
    engine::Ref<engine::GameObject> warning;
    bool swapped = false;
};

// Adds the board's feel to a game scene, after its screen (the chain banner shows on the screen's canvas).
void AddBoardFeel();

} // namespace game
