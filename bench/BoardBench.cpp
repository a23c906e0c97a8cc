// The board's own work, without drawing: one group search over a full board, a whole settle
// with a chain of merges, and one frame of the Number scene with a full board while a merge
// animates (drawing included, as `mergefall --headless` runs it).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchBoard.h"
#include "bench/BenchGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TimedTask.h"
#include "game/board/MainControl.h"

namespace {

constexpr int number = 2;
constexpr int rows = game::GameDate::height + game::GameDate::blockWidth;

// An empty board with no dropped blocks waiting to settle.
void ClearBoard()
{
    bench::ClearBoard();
    game::MapManager::instance->secondDropBlockList.clear();
}

// The worst search: the whole visible board is one value, 56 blocks in one group, searched
// from a corner. The domino target is 3, but the search alone is timed: the found marks are
// cleared and the group list rebuilt on every pass; the merge is skipped by a value no block has.
void BM_GroupSearchWholeBoard(benchmark::State& state)
{
    bench::BenchGame game;
    game.Start(number);
    for (int x = 0; x < game::GameDate::width; ++x)
        for (int y = 0; y < game::GameDate::height; ++y)
            bench::PlaceBlock(x, y, 4);
    game::MapManager& map = *game::MapManager::instance;
    const int target = game::GameDate::tagetBombNum;
    // A target above the group's size: the search runs whole and the merge step stops at once.
    game::GameDate::tagetBombNum = 1000;
    for (auto _ : state) {
        map.ResetFindedState();
        engine::TaskHandle search = map.StartTask(map.SearchPossibleBomb(0, 0));
        benchmark::DoNotOptimize(search.IsDone());
    }
    game::GameDate::tagetBombNum = target;
    state.counters["group"] = static_cast<double>(map.blockListsForSearch[0].size());
}
BENCHMARK(BM_GroupSearchWholeBoard)->Unit(benchmark::kMicrosecond);

// A whole settle as the game runs it, frame by frame: a column of 0, 1, 2, 3 with a 0 dropped
// beside the bottom; the merges chain up the column, every merge waits its half second and
// every fall its 0.3 s. Frames include drawing. The "frames" counter is the settle's length.
void BM_SettleOfAChainOfFour(benchmark::State& state)
{
    bench::BenchGame game;
    game.Start(number);
    game::MainControl& control = *game::MainControl::instance;
    game::MapManager& map = *game::MapManager::instance;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClearBoard();
        for (int y = 0; y < 4; ++y)
            bench::PlaceBlock(0, y, y);
        game::Block& dropped = bench::PlaceBlock(1, 0, 0);
        map.secondDropBlockList = {&dropped};
        state.ResumeTiming();
        engine::TaskHandle settle = control.StartTask(control.SecondBombCheck());
        while (!settle.IsDone()) {
            game.runtime.RunFrame();
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["merges"] = benchmark::Counter(static_cast<double>(map.mergeCount), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SettleOfAChainOfFour)->Unit(benchmark::kMillisecond);

// One frame of the Number scene with the 56 visible cells full while a merge animates: a
// group of four travels to its start cell. The merge is restarted whenever it has finished.
void BM_FrameFullBoardWhileMerging(benchmark::State& state)
{
    bench::BenchGame game;
    game.Start(number);
    game::MapManager& map = *game::MapManager::instance;
    game::MainControl& control = *game::MainControl::instance;
    auto refill = [&] {
        ClearBoard();
        for (int x = 0; x < game::GameDate::width; ++x)
            for (int y = 0; y < game::GameDate::height; ++y)
                bench::PlaceBlock(x, y, x < 2 && y < 2 ? 7 : (x + 2 * y) % 7 + 10 * (y % 2));
        map.secondDropBlockList = {map.blocks[0][0]};
    };
    refill();
    engine::TaskHandle settle = control.StartTask(control.SecondBombCheck());
    game.runtime.RunFrame();
    for (auto _ : state) {
        if (settle.IsDone()) {
            state.PauseTiming();
            refill();
            settle = control.StartTask(control.SecondBombCheck());
            state.ResumeTiming();
        }
        game.runtime.RunFrame();
    }
}
BENCHMARK(BM_FrameFullBoardWhileMerging)->Unit(benchmark::kMicrosecond);

// The same frame with no drawing at all: the cost of the game's own work (board, tasks,
// tweens, screen logic) in a frame while a merge animates over a full board.
void BM_FrameFullBoardWhileMergingWithoutDrawing(benchmark::State& state)
{
    std::string dir = (std::filesystem::temp_directory_path() / "mergefall-boardbench-XXXXXX").string();
    engine::Runtime runtime;
    std::string error;
    if (!::mkdtemp(dir.data()) || !engine::DataDirectory::Set(dir, error))
        std::abort();
    engine::Debug::SetEcho(false);
    engine::Settings::SetInt(game::SavedKeys::tutrial, 1);
    engine::Random::Seed(1);
    runtime.scenes().SetBuildList(game::BuildList());
    runtime.StartScene(number);
    runtime.RunFrame();
    game::MapManager& map = *game::MapManager::instance;
    game::MainControl& control = *game::MainControl::instance;
    auto refill = [&] {
        ClearBoard();
        for (int x = 0; x < game::GameDate::width; ++x)
            for (int y = 0; y < game::GameDate::height; ++y)
                bench::PlaceBlock(x, y, x < 2 && y < 2 ? 7 : (x + 2 * y) % 7 + 10 * (y % 2));
        map.secondDropBlockList = {map.blocks[0][0]};
    };
    refill();
    engine::TaskHandle settle = control.StartTask(control.SecondBombCheck());
    runtime.RunFrame();
    for (auto _ : state) {
        if (settle.IsDone()) {
            state.PauseTiming();
            refill();
            settle = control.StartTask(control.SecondBombCheck());
            state.ResumeTiming();
        }
        runtime.RunFrame();
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_FrameFullBoardWhileMergingWithoutDrawing)->Unit(benchmark::kMicrosecond);

} // namespace
