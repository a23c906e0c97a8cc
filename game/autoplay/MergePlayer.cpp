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
#include "game/board/BlockCreator.h"
#include "game/board/GameDate.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/save/StoredCoins.h"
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
constexpr int rows = GameDate::height + GameDate::blockWidth;

using Window = std::vector<std::vector<int>>;

Window Turned(const Window& w)
{
    Window t(3, std::vector<int>(3, 0));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t[c][2 - r] = w[r][c];
    return t;
}

int EmptyRowsAtBottom(const Window& w)
{
    int k = 0;
    for (int r = 2; r >= 0; --r) {
        if (w[r][0] != 0 || w[r][1] != 0 || w[r][2] != 0)
            break;
        ++k;
    }
    return k;
}

BoardLookahead::Grid Values(const MapManager& map)
{
    BoardLookahead::Grid grid;
    for (int x = 0; x < GameDate::width; ++x)
        for (int y = 0; y < rows; ++y) {
            const Block* block = map.BlockAt(x, y);
            grid[x][y] = block ? block->colorIndex : -1;
        }
    return grid;
}

int TopRow(const MapManager& map, int x)
{
    int top = -1;
    for (int y = 0; y < rows; ++y)
        if (map.BlockAt(x, y))
            top = y;
    return top;
}

} // namespace

void MergePlayer::NewGame(MainControl& control)
{
    // The scene just came (or came again): the merges of the game before it stay counted.
    mergesOfEndedGames += merges;
    merges = 0;
    game = &control;
    int64_t score = game->uiManager ? game->uiManager->score : 0;
    baseScore = score - (game->mapManager ? game->mapManager->mergePoints : 0);
    stillFrames = 0;
    checked = false;
    overSeen = false;
    restartDelay = restartFrames;
    lockedFrames = 0;
    toolFrames = 0;
}

PlayResult MergePlayer::Rest()
{
    int64_t expected = std::min<int64_t>(baseScore + game->mapManager->mergePoints,
                                         std::numeric_limits<int32_t>::max());
    return {BoardInvariants::Check(engine::Runtime::Current().scene(), expected), false};
}

PlayResult MergePlayer::Play(MainControl& control, InputQueue& input)
{
    if (game.Get() != &control)
        NewGame(control);
    if (game->mapManager)
        merges = game->mapManager->mergeCount;
    ToolManager* tools = game->toolManager.Get();
    const bool toolOut = tools && (tools->isPickTool || tools->isToolRunning);
    const bool settling = control.IsSettling();

    if (GameDate::isGameover && !settling) {
        if (!overSeen) {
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
        if (--restartDelay > 0)
            return {};
        restartDelay = restartFrames;
        if (game->uiManager)
            game->uiManager->RestartGame();
        else
            engine::SceneManager::LoadScene(engine::SceneManager::ActiveIndex());
        return {};
    }

    if (control.notTouch || settling || toolOut) {
        stillFrames = 0;
        checked = false;
        if (toolOut && !tools->isToolRunning && input.Empty() && ++toolFrames > toolPatienceFrames) {
            tools->PickTools(toolIndex);
            toolFrames = 0;
        }
        if (control.notTouch && !settling && !toolOut) {
            if (++lockedFrames > lockPatienceFrames)
                return {"the piece stays locked with nothing settling and no tool out", false};
        } else {
            lockedFrames = 0;
        }
        return {};
    }
    lockedFrames = 0;
    toolFrames = 0;
    if (!input.Empty() || ++stillFrames < restFrames)
        return {};
    if (!checked) {
        checked = true;
        if (PlayResult result = Rest(); !result.failure.empty())
            return result;
    }
    if (game->uiManager && game->uiManager->uiState) {
        input.TapButton("Close:");
        stillFrames = 0;
        return {};
    }
    if (!game->mapManager || game->mapManager->presentBlockList.empty() || !game->blockCreator)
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

bool MergePlayer::MaybeUseTool(InputQueue& input)
{
    ToolManager* tools = game->toolManager.Get();
    if (!tools || random() % 12 != 0)
        return false;
    const int kind = static_cast<int>(random() % 2);
    if (StoredCoins::Coins() < tools->wallet.Price(static_cast<ToolClass>(kind)))
        return false;
    const MapManager& map = *game->mapManager;
    std::vector<int> filled;
    int tallest = -1;
    for (int x = 0; x < GameDate::width; ++x) {
        if (TopRow(map, x) < 0)
            continue;
        filled.push_back(x);
        if (tallest < 0 || TopRow(map, x) > TopRow(map, tallest))
            tallest = x;
    }
    if (filled.empty())
        return false;
    tools->PickTools(kind);
    if (!tools->isPickTool)
        return false;
    toolIndex = kind;
    input.Tap(CellPoint(tallest, TopRow(map, tallest)));
    if (kind == 0) {
        // Now and then the same block twice: the exchange then hands the settle one block twice.
        int other = random() % 8 == 0 ? tallest : filled[static_cast<size_t>(random() % filled.size())];
        input.Tap(CellPoint(other, random() % 2 == 0 ? TopRow(map, other) : 0));
    }
    return true;
}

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
    const MapManager& map = *game->mapManager;
    const BlockCreator& creator = *game->blockCreator;
    const MainControl& control = *game;
    const int skins = control.gameMode == GameMode::domino ? static_cast<int>(control.skins.size()) : 0;
    const BoardLookahead lookahead(GameDate::tagetBombNum, skins);
    const BoardLookahead::Grid board = Values(map);

    Window window = creator.CopyShapeArray();
    int bestTurns = 0;
    int bestMove = 0;
    double bestRating = -std::numeric_limits<double>::infinity();
    std::uniform_real_distribution<double> noise(0.0, 1.0);
    for (int turns = 0; turns < 4; ++turns, window = Turned(window)) {
        const int k = EmptyRowsAtBottom(window);
        std::vector<BoardLookahead::PieceBlock> piece;
        int left = GameDate::width;
        int right = -1;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                int e = window[r][c];
                if (e == 0 || e > static_cast<int>(map.presentBlockList.size()) || !map.presentBlockList[e - 1])
                    continue;
                int column = creator.startXpos + c;
                piece.push_back({column, GameDate::height + GameDate::blockWidth - 1 - r - k,
                                 map.presentBlockList[e - 1]->colorIndex});
                left = std::min(left, column);
                right = std::max(right, column);
            }
        if (piece.empty())
            return;
        for (int move = -left; move <= GameDate::width - 1 - right; ++move) {
            std::vector<BoardLookahead::PieceBlock> moved = piece;
            for (auto& block : moved)
                block.column += move;
            double rating = lookahead.Rate(lookahead.Drop(board, moved)) + noise(random);
            if (rating > bestRating) {
                bestRating = rating;
                bestTurns = turns;
                bestMove = move;
            }
        }
    }
    for (int i = 0; i < bestTurns; ++i)
        Act(input, 2);
    for (int i = 0; i < std::abs(bestMove); ++i)
        Act(input, bestMove > 0 ? 0 : 1);
    Act(input, 3);
    ++drops;
}

} // namespace game
