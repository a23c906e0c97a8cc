#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/board/Board.h"
#include "game/board/GameMode.h"
#include "game/board/Intent.h"
#include "game/board/Outcome.h"
#include "game/board/Phase.h"
#include "game/board/Piece.h"
#include "game/board/RandomStream.h"
#include "game/board/SaveTexts.h"
#include "game/board/ToolClass.h"
#include "game/board/Wallet.h"

namespace game {

// One game of a merge mode, whole, on plain values: the board (each block keeps its id while it stands), the
// piece in play, the generator of pieces on the game's own random stream, the score and `highNum`, the wallet
// and the tools' prices, and the turn's phase. It takes the player's intents and answers each with what
// happened, in order, as steps and events; a turn is decided at once, and the game stands as the turn leaves
// it while a scene shows the steps (EndTurn says they have been shown). A game is its mode, its seed, the
// coins it started with and the intents it accepted: replaying them gives the same game, step for step.
class MergeGame {
public:
    // The highest value a new number block may draw when a game begins; merges raise it.
    static constexpr int startHighNum = 5;
    // The number of values of the domino mode (its skins).
    static constexpr int dominoSkins = 7;
    static constexpr int shapes = 4;
    // A game over earns a coin for every this many points.
    static constexpr int pointsPerCoin = 100;

    // A game of MODE whose pieces come from SEED, with COINS to spend; SKINS domino values (unused in number
    // mode, whose values have no top). No piece yet: Begin or Load makes the first.
    MergeGame(GameMode mode, uint64_t seed, int coins, int skins = dominoSkins);

    // A new game: an empty board and a piece of a random shape.
    void Begin();
    // A game whose saved piece had SHAPE: its blocks draw their values.
    void Begin(int shape);
    // Resumes a game from a save file's texts: the board, the score, the prices, the piece of the saved shape
    // (its blocks draw their values, and those the file gives a number take it). False, with the reason in
    // WHY and the game untouched, when the texts are damaged.
    bool Load(const SaveTexts& texts, std::string& why);
    // The texts a save file holds of this game: the whole turn, as the turn being shown will leave it.
    SaveTexts Save() const;

    // Carries out an intent, if the phase allows it: its steps and events.
    Outcome Apply(const Intent& intent);
    // The turn being shown has been shown to its end: the piece answers again (a tool is put away), or the
    // game is over.
    void EndTurn();
    // The player's coin total and best score as they are stored now (a scene reads them before each intent).
    void Refresh(int coins, int best);

    // Plays a game again from its mode, seed, starting coins and accepted intents, each turn shown at once.
    static MergeGame Replay(GameMode mode, uint64_t seed, int coins, const std::vector<Intent>& intents,
                            int skins = dominoSkins);

    GameMode Mode() const { return mode; }
    // The least group that merges: 3 in domino, 2 in number.
    int Target() const { return target; }
    int Skins() const { return skins; }
    Phase GetPhase() const { return phase; }
    // The picked tool (none unless the phase is tool, or settling after a tool's use).
    ToolClass Tool() const { return tool; }
    // The game has ended, or the turn being shown ends it.
    bool Ended() const { return phase == Phase::over || endsGame; }
    const Board& GetBoard() const { return board; }
    const Piece& GetPiece() const { return piece; }
    const Wallet& GetWallet() const { return wallet; }
    int Score() const { return score; }
    int HighNum() const { return highNum; }
    // Merges made since the game began (or was resumed).
    int Merges() const { return merges; }
    uint64_t Seed() const { return seed; }
    // Where the game's random stream stands now.
    uint64_t RandomState() const { return random.State(); }
    int StartCoins() const { return startCoins; }
    // The game was resumed from a save: its intents go on from the saved board, not from its seed.
    bool Resumed() const { return resumed; }
    // The intents the game has accepted, in order.
    const std::vector<Intent>& Intents() const { return intents; }

private:
    int DrawShape() { return random.Range(0, shapes); }
    // A new block's value: from 0 to highNum in number mode, one of the skins in domino.
    int DrawValue();
    Outcome Move(int columns);
    Outcome Drop();
    Outcome Pick(int index);
    Outcome UseTool(const Intent& intent);
    Outcome Rise();
    Outcome Reward(int coins);
    // Numbers the merges of a turn's steps, counts their points into the score and raises highNum.
    void Count(Outcome& outcome);
    void Pay(Outcome& outcome);
    void EndGame(Outcome& outcome);

    GameMode mode;
    int target;
    int skins;
    uint64_t seed;
    int startCoins;
    RandomStream random;
    Board board;
    Piece piece;
    Wallet wallet;
    int score = 0;
    int highNum = startHighNum;
    int merges = 0;
    int best = 0;
    Phase phase = Phase::ready;
    ToolClass tool = ToolClass::none;
    // The turn being shown leaves a block in a spawn row.
    bool endsGame = false;
    bool resumed = false;
    std::vector<Intent> intents;
};

} // namespace game
