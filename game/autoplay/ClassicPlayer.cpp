/*
 * Plays the classic game frame by frame: Play watches the falling piece's row to notice a new
 * piece, checks the lock just made, plans a target turn and column, then sends one key at a time
 * until the piece is in place and Down is held. Plan simulates landings on a copy of the well and
 * keeps the best rated. Well rows count from 0 at the top downwards. The last* fields for blocks,
 * score and lines hold the state when the current piece was first seen, which the next check
 * compares with.
 */
#include "game/autoplay/ClassicPlayer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Screen.h"
#include "game/autoplay/InputQueue.h"
#include "game/classic/UTetris.h"

namespace game {

namespace {

// Frames between a start or game over and the tap on the centre button.
constexpr int buttonDelayFrames = 60;
// Turns and steps one piece may try before it is dropped wherever it is.
constexpr int stepLimit = 12;

using Well = std::array<std::vector<int32_t>, UTetris::cRow>;

bool Fits(const Well& well, const UTetris::Cell& cell, int x, int y)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            if (cell[i][j] == 0)
                continue;
            if (x + j < 0 || x + j >= UTetris::cCol || y + i >= UTetris::cRow)
                return false;
            // Cells above the top row are allowed, and the first test also keeps the row index
            // from going negative.
            if (y + i >= 0 && well[y + i][x + j] != 0)
                return false;
        }
    return true;
}

int Filled(const Well& well)
{
    int n = 0;
    for (const auto& row : well)
        n += static_cast<int>(std::count_if(row.begin(), row.end(), [](int32_t v) { return v != 0; }));
    return n;
}

// Lower is better: height, holes and bumps against cleared rows; a lost game is worst.
double Rate(Well well, const UTetris::Cell& cell, int x, int y)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            if (cell[i][j] == 0)
                continue;
            // This rating loses to any normal one but still beats Plan's starting -1e18, so a
            // target is chosen even when all landings are bad.
            if (y + i < 0)
                return -1e9;
            well[y + i][x + j] = 1;
        }
    // Full rows go, and the rows above them come down, as the game closes the gap.
    int cleared = 0;
    Well packed;
    int to = UTetris::cRow - 1;
    // Goes bottom up with `to` as the next row to fill: if the bottom row is full, `to` stays and
    // the row above is copied into its place.
    for (int r = UTetris::cRow - 1; r >= 0; --r) {
        if (std::all_of(well[r].begin(), well[r].end(), [](int32_t v) { return v != 0; }))
            ++cleared;
        else
            packed[to--] = well[r];
    }
    // The rows left over at the top are still empty vectors and need cCol zeros before the scan
    // below indexes them.
    for (; to >= 0; --to)
        packed[to] = std::vector<int32_t>(UTetris::cCol, 0);
    well = packed;
    std::array<int, UTetris::cCol> height{};
    int holes = 0;
    for (int c = 0; c < UTetris::cCol; ++c) {
        bool roof = false;
        for (int r = 0; r < UTetris::cRow; ++r) {
            if (well[r][c] != 0) {
                // The first filled cell from the top sets the height: one at row cRow - 3 gives 3.
                if (!roof)
                    height[c] = UTetris::cRow - r;
                roof = true;
            } else if (roof) {
                ++holes;
            }
        }
    }
    int total = 0;
    int bumps = 0;
    for (int c = 0; c < UTetris::cCol; ++c) {
        total += height[c];
        if (c + 1 < UTetris::cCol)
            bumps += std::abs(height[c] - height[c + 1]);
    }
    // For example, 1 row cleared, heights summing to 10, 1 hole and bumps of 4 give 0.76 - 5.1 -
    // 0.36 - 0.72 = -5.42.
    return 0.76 * cleared - 0.51 * total - 0.36 * holes - 0.18 * bumps;
}

// The classic game's screen is the safe area.
engine::Vector2 Centre() { return engine::Screen::safeArea().Center(); }

// The Pause (Continue) button, 105 in from the screen's right edge and 45 down from its top.
engine::Vector2 PauseButton()
{
    const engine::Rect safe = engine::Screen::safeArea();
    return {safe.x + safe.width - 105, safe.y + safe.height - 45};
}

} // namespace

void ClassicPlayer::NewGame()
{
    // Larger than any row, so the first piece of the game counts as new.
    lastRow = std::numeric_limits<int>::max();
    lastFilled = 0;
    lastScore = 0;
    lastLineCount = 0;
    piecesThisGame = 0;
    holdingDown = false;
}

std::string ClassicPlayer::CheckLock(const UTetris& game) const
{
    for (int r = 0; r < UTetris::cRow; ++r)
        if (std::all_of(game.aTable[r].begin(), game.aTable[r].end(), [](int32_t v) { return v != 0; }))
            return "row " + std::to_string(r) + " of the well is full and stays";
    const int cleared = game.lineCount - lastLineCount;
    if (cleared < 0 || cleared > 4)
        return "the row count went from " + std::to_string(lastLineCount) + " to " + std::to_string(game.lineCount);
    if (game.score - lastScore != cleared * cleared)
        return "clearing " + std::to_string(cleared) + " rows took the score from " + std::to_string(lastScore) +
               " to " + std::to_string(game.score);
    const int filled = Filled(game.aTable);
    // From 36 blocks, a lock that clears one row must leave 36 + 4 - 10 = 30.
    if (filled != lastFilled + 4 - 10 * cleared)
        return "a lock that cleared " + std::to_string(cleared) + " rows took the well from " +
               std::to_string(lastFilled) + " to " + std::to_string(filled) + " blocks";
    return {};
}

void ClassicPlayer::Plan(const UTetris& game)
{
    const int shape = game.curCellID / 4;
    const int state = game.curCellID % 4;
    double best = -1e18;
    targetTurns = 0;
    targetColumn = game.curCellCol;
    std::uniform_real_distribution<double> noise(0.0, 0.01);
    for (int turns = 0; turns < 4; ++turns) {
        // Four consecutive ids are the turns of one shape: id 6 is shape 1 in state 2, and 3 more
        // turns wrap to state 1, id 5.
        const UTetris::Cell& cell = game.aCells[static_cast<size_t>(shape * 4 + (state + turns) % 4)];
        // Starts at -3 because the left columns of a 4 by 4 cell can be empty; Fits rejects what
        // really sticks out.
        for (int x = -3; x < UTetris::cCol; ++x) {
            if (!Fits(game.aTable, cell, x, game.curCellRow))
                continue;
            int y = game.curCellRow;
            while (Fits(game.aTable, cell, x, y + 1))
                ++y;
            double rating = Rate(game.aTable, cell, x, y) + noise(random);
            if (rating > best) {
                best = rating;
                targetTurns = turns;
                targetColumn = x;
            }
        }
    }
    turnsSent = 0;
    steps = 0;
}

PlayResult ClassicPlayer::Play(const UTetris& game, InputQueue& input)
{
    if (!game.bStart || game.bGameOver) {
        PlayResult result;
        if (game.bGameOver && !overSeen) {
            overSeen = true;
            result.gameEnded = true;
            // Down must be let go here, or it would stay held into the next game.
            if (holdingDown)
                input.KeyUp(engine::Key::Down);
            holdingDown = false;
            waitFrames = 0;
        }
        // Counts just the frames with an empty queue, so the tap comes on the 61st of them.
        if (input.Empty() && ++waitFrames > buttonDelayFrames) {
            // Start and Restart share the centre of the screen.
            input.Tap(Centre());
            waitFrames = 0;
        }
        return result;
    }
    if (overSeen) {
        overSeen = false;
        NewGame();
    }
    if (game.bPause) {
        if (input.Empty())
            input.Tap(PauseButton());
        return {};
    }
    PlayResult result;
    // A falling piece's row grows, so going from 15 to 0 means the old piece has locked.
    if (game.curCellRow < lastRow) {
        if (piecesThisGame > 0) {
            result.failure = CheckLock(game);
            ++pieces;
            lines += game.lineCount - lastLineCount;
        }
        ++piecesThisGame;
        lastFilled = Filled(game.aTable);
        lastScore = game.score;
        lastLineCount = game.lineCount;
        // Released so that the new piece is not rushed down before its turns and steps.
        if (holdingDown)
            input.KeyUp(engine::Key::Down);
        holdingDown = false;
        Plan(game);
    }
    lastRow = game.curCellRow;
    if (!input.Empty() || holdingDown)
        return result;
    // Turns are counted as sent, while the column is read back from the game, so a sideways step
    // that had no effect is tried again until 12 keys have been spent; then the piece drops where
    // it is.
    if (turnsSent < targetTurns && steps < stepLimit) {
        input.Key(engine::Key::Up);
        ++turnsSent;
        ++steps;
    } else if (game.curCellCol != targetColumn && steps < stepLimit) {
        input.Key(game.curCellCol < targetColumn ? engine::Key::Right : engine::Key::Left);
        ++steps;
    } else {
        input.KeyDown(engine::Key::Down);
        holdingDown = true;
    }
    return result;
}

} // namespace game
