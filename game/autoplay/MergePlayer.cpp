/*
 * Plays the merge game unattended, one Play call a frame. Each call first adopts a changed scene,
 * then deals with a finished game, then with a board that is locked, settling or waiting for a
 * tool. Only after the board has been still for restFrames frames, with the input queue run empty,
 * does it plan something new. The planned drop, or the taps of a picked tool, go into the queue,
 * so their effect shows in later calls; the frame counters and flags carry the state from call to
 * call.
 */
#include "game/autoplay/MergePlayer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "game/autoplay/BoardInvariants.h"
#include "game/autoplay/InputQueue.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/board/MergeGame.h"
#include "game/save/StoredCoins.h"
#include "game/scenes/GameScene.h"
#include "game/screens/UIManager.h"
#include "game/tools/ToolManager.h"

namespace game {

namespace {

// A still board is checked this long after it came to rest: the last merge's fading block
// (0.3 s) has gone by then.
constexpr int restFrames = 24;
// A second after the game-over panel, the player starts again.
constexpr int restartFrames = 60;
// A tool whose taps went astray is put away after five seconds.
constexpr int toolPatienceFrames = 300;
// Ten seconds of a locked piece with no settle, no tool and no game over is a stuck game.
constexpr int lockPatienceFrames = 600;

// Scans the whole column, spawn rows included, so a gap does not end the search; -1 means the
// column is empty.
int TopRow(const Board& board, int x)
{
    int top = -1;
    for (int y = 0; y < Board::rows; ++y)
        if (board.At({x, y}) >= 0)
            top = y;
    return top;
}

} // namespace

void MergePlayer::NewGame(GameScene& scene)
{
    // The scene just came (or came again): the merges of the game before it stay counted.
    mergesOfEndedGames += merges;
    // Cleared only after it was added to the total above, so Merges(), which sums the two, neither
    // drops nor counts a game twice.
    merges = 0;
    game = &scene;
    stillFrames = 0;
    checked = false;
    overSeen = false;
    restartDelay = restartFrames;
    lockedFrames = 0;
    toolFrames = 0;
}

PlayResult MergePlayer::Rest() { return {BoardInvariants::Check(*game), false}; }

PlayResult MergePlayer::Play(GameScene& scene, InputQueue& input)
{
    if (game.Get() != &scene)
        NewGame(scene);
    const MergeGame& played = scene.table->Game();
    if (scene.mapManager)
        merges = scene.mapManager->mergeCount;
    ToolManager* tools = scene.toolManager.Get();
    const Phase phase = played.GetPhase();
    const bool toolOut = played.Tool() != ToolClass::none;
    const bool settling = phase == Phase::settling;

    if (phase == Phase::over) {
        if (!overSeen) {
            // Counting from 0, the first 23 calls return here and the 24th checks the board.
            // overSeen then keeps the end of a game from being reported again for the same scene.
            if (++stillFrames < restFrames)
                return {};
            overSeen = true;
            PlayResult result = Rest();
            result.gameEnded = true;
            return result;
        }
        if (!input.Empty())
            return {};
        // The interstitial that follows the game over is closed first, as a player would.
        if (input.TapButton("CloseAd"))
            return {};
        // From 60, the first 59 calls return here and the 60th restarts. Frames with unsent input
        // or a tapped ad button do not count.
        if (--restartDelay > 0)
            return {};
        // Wound up again, so that if this scene is still the current one the next attempt waits
        // the full delay instead of firing every frame.
        restartDelay = restartFrames;
        if (scene.uiManager)
            scene.uiManager->RestartGame();
        else
            engine::SceneManager::LoadScene(engine::SceneManager::ActiveIndex());
        return {};
    }

    const bool locked = scene.mainControl && scene.mainControl->notTouch();
    if (locked || settling || toolOut) {
        // The board may change in any of these states, so the stillness count starts over and the
        // next rest gets a new check.
        stillFrames = 0;
        checked = false;
        // Only frames with an empty queue count, so the time needed to send the taps is not taken
        // from the tool's patience. toolIndex is the tool MaybeUseTool picked.
        if (phase == Phase::tool && input.Empty() && ++toolFrames > toolPatienceFrames) {
            tools->PickTools(toolIndex);
            toolFrames = 0;
        }
        if (locked && !settling && !toolOut) {
            if (++lockedFrames > lockPatienceFrames)
                return {"the piece stays locked with nothing settling and no tool out", false};
        } else {
            lockedFrames = 0;
        }
        return {};
    }
    lockedFrames = 0;
    toolFrames = 0;
    // While edges wait, the short circuit keeps stillFrames from growing, so the count runs only
    // once the last edge has been sent.
    if (!input.Empty() || ++stillFrames < restFrames)
        return {};
    // One check for each rest: the flag stays up while a panel is being closed or a piece is
    // awaited, and falls when the board is busy again.
    if (!checked) {
        checked = true;
        if (PlayResult result = Rest(); !result.failure.empty())
            return result;
    }
    if (scene.uiManager && scene.uiManager->uiState) {
        input.TapButton("Close:");
        stillFrames = 0;
        return {};
    }
    // stillFrames is not reset here, so a piece that appears is played on the next still frame
    // without another full wait.
    if (!scene.mapManager || scene.mapManager->presentBlockList.empty())
        return {};
    if (!MaybeUseTool(input))
        PlanDrop(input);
    stillFrames = 0;
    return {};
}

engine::Vector2 MergePlayer::CellPoint(int x, int y) const
{
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(game->mapManager->CellPosition(x, y)) : engine::Vector2{};
}

// Tries a tool in about one turn of twelve; on false, Play plans a drop instead. Price and filled
// columns are checked before PickTools, so no tool is picked that has nothing to tap.
bool MergePlayer::MaybeUseTool(InputQueue& input)
{
    ToolManager* tools = game->toolManager.Get();
    if (!tools || random() % 12 != 0)
        return false;
    const int kind = static_cast<int>(random() % 2);
    if (StoredCoins::Coins() < tools->toolPrice[static_cast<size_t>(kind)])
        return false;
    const Board& board = game->table->Game().GetBoard();
    std::vector<int> filled;
    int tallest = -1;
    for (int x = 0; x < Board::columns; ++x) {
        if (TopRow(board, x) < 0)
            continue;
        filled.push_back(x);
        // The strict comparison keeps the leftmost of equally tall columns: top rows 2, 5, 5
        // choose the second column.
        if (tallest < 0 || TopRow(board, x) > TopRow(board, tallest))
            tallest = x;
    }
    if (filled.empty())
        return false;
    tools->PickTools(kind);
    if (!tools->isPickTool())
        return false;
    toolIndex = kind;
    input.Tap(CellPoint(tallest, TopRow(board, tallest)));
    // Tool 0 works on two blocks and so needs a second tap. Row 0 is a usable target because the
    // column is filled and the board is at rest.
    if (kind == 0) {
        // Now and then the same block twice: the exchange then hands the settle one block twice.
        int other = random() % 8 == 0 ? tallest : filled[static_cast<size_t>(random() % filled.size())];
        input.Tap(CellPoint(other, random() % 2 == 0 ? TopRow(board, other) : 0));
    }
    return true;
}

// The direction indexes both tables below, 0 right, 1 left, 2 up, 3 down, so they must keep the
// same order.
void MergePlayer::Act(InputQueue& input, int direction)
{
    // Mostly keys, sometimes a swipe: both are how players steer.
    if (random() % 4 == 0) {
        engine::Vector2 centre{engine::Screen::width() / 2, engine::Screen::height() / 2};
        const engine::Vector2 offsets[] = {{120, 0}, {-120, 0}, {0, 120}, {0, -120}};
        input.Swipe(centre, offsets[direction]);
        return;
    }
    const engine::Key keys[] = {engine::Key::Right, engine::Key::Left, engine::Key::Up, engine::Key::Down};
    input.Key(keys[direction]);
}

void MergePlayer::PlanDrop(InputQueue& input)
{
    const MergeGame& now = game->table->Game();
    int bestTurns = 0;
    int bestMove = 0;
    double bestRating = -std::numeric_limits<double>::infinity();
    std::uniform_real_distribution<double> noise(0.0, 1.0);
    // Turned only as a copy, to learn which columns the piece spans in each orientation; the
    // running game changes only when the queued input arrives.
    MergeGame turned = now;
    for (int turns = 0; turns < 4; ++turns, turned.Apply(Intent::Turn())) {
        const Piece& piece = turned.GetPiece();
        if (piece.Values().empty())
            return;
        const int left = piece.GetMinSide();
        const int right = piece.GetMaxSide();
        // These are the shifts that keep the piece on the board. With 7 columns and a piece
        // spanning columns 2 to 4, they run from -2 to 2.
        for (int move = -left; move <= Board::columns - 1 - right; ++move) {
            // The noise below 1 breaks ties and can reorder only drops whose ratings differ by
            // less than 1.
            double rating = BoardLookahead::Rate(BoardLookahead::Drop(now, turns, move)) + noise(random);
            if (rating > bestRating) {
                bestRating = rating;
                bestTurns = turns;
                bestMove = move;
            }
        }
    }
    // Turns go first, because bestMove was measured from the columns of the turned piece; the down
    // input must come last, as it ends the steering.
    for (int i = 0; i < bestTurns; ++i)
        Act(input, 2);
    for (int i = 0; i < std::abs(bestMove); ++i)
        Act(input, bestMove > 0 ? 0 : 1);
    Act(input, 3);
    ++drops;
}

} // namespace game
