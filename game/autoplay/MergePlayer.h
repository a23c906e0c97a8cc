#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/autoplay/BoardLookahead.h"
#include "game/autoplay/PlayResult.h"

namespace game {

class GameScene;
class InputQueue;

// Plays the merge game of the active game scene as a player would, through keys, swipes, tool
// picks and taps: for each piece it tries every rotation and column on a copy of the board
// (a copy of the game, BoardLookahead) and drops where the settled copy rates best; now and then, when the coins
// allow, it destroys or exchanges a block; after a game over it closes the ad and restarts.
// Whenever the board has come to rest (after every settle, and at game over) it checks
// BoardInvariants.
class MergePlayer {
public:
    explicit MergePlayer(std::mt19937_64& random) : random(random) {}

    // One frame of play of a game scene; the input it wants goes into `input`.
    PlayResult Play(GameScene& scene, InputQueue& input);

    // Pieces dropped, merges made (in all games so far).
    int64_t Drops() const { return drops; }
    int64_t Merges() const { return mergesOfEndedGames + merges; }

private:
    void NewGame(GameScene& scene);
    PlayResult Rest();
    void PlanDrop(InputQueue& input);
    bool MaybeUseTool(InputQueue& input);
    engine::Vector2 CellPoint(int x, int y) const;
    void Act(InputQueue& input, int direction);

    std::mt19937_64& random;
    engine::Ref<GameScene> game;
    // Frames the board has been still (no settle, no lock, no tool).
    int stillFrames = 0;
    // The board has been checked since it last moved.
    bool checked = false;
    bool overSeen = false;
    int restartDelay = 0;
    // Frames the piece has stayed locked with nothing to explain it.
    int lockedFrames = 0;
    // Frames a picked tool has waited for its taps; the tool picked.
    int toolFrames = 0;
    int toolIndex = 0;
    int64_t drops = 0;
    int64_t mergesOfEndedGames = 0;
    // Merges of the game in play.
    int64_t merges = 0;
};

} // namespace game
