#pragma once

#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "game/autoplay/PlayResult.h"

namespace game {

class InputQueue;
class UTetris;

// Plays the classic falling-block game through its screen and keys only: Start and Restart
// are tapped on their buttons, pieces are turned with Up, steered with Left and Right, and
// dropped by holding Down. For each new piece it tries every turn and column on a copy of the
// well and takes the one that leaves the lowest, flattest well with the fewest holes. After
// every lock it checks that the well is sound: no full row left, four blocks added and ten
// taken per cleared row, the score up by the square of the rows cleared.
class ClassicPlayer {
public:
    explicit ClassicPlayer(std::mt19937_64& random) : random(random) {}

    // One frame of play; the input it wants goes into `input`.
    PlayResult Play(const UTetris& game, InputQueue& input);

    // Pieces locked, rows cleared (in all games so far).
    int64_t Pieces() const { return pieces; }
    int64_t Lines() const { return lines; }

private:
    void Plan(const UTetris& game);
    std::string CheckLock(const UTetris& game) const;
    void NewGame();

    std::mt19937_64& random;
    // The current piece's row when last seen; a smaller row means a new piece.
    int lastRow = std::numeric_limits<int>::max();
    int targetTurns = 0;
    int targetColumn = 0;
    int turnsSent = 0;
    int steps = 0;
    bool holdingDown = false;
    bool overSeen = false;
    int waitFrames = 0;
    // The well as the last lock left it.
    int lastFilled = 0;
    int lastScore = 0;
    int lastLineCount = 0;
    // Pieces seen in the game in play (the first has nothing locked before it).
    int piecesThisGame = 0;
    int64_t pieces = 0;
    int64_t lines = 0;
};

} // namespace game
