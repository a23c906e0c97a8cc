// The board's own work: the group search the game runs over a full board and a whole turn with a chain of
// merges, on the game alone (no engine); then the same chain shown in the scene, and one frame of the Number
// scene with a full board while a merge animates (drawing included, as `mergefall --headless` runs it).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchBoard.h"
#include "bench/BenchGame.h"
#include "game/board/Board.h"
#include "game/board/MergeGame.h"

namespace {

constexpr int number = 2;

// The worst search: the whole visible board is one value, 56 blocks in one group, searched from a corner, as
// the settle loop searches before each merge.
void BM_GroupSearchWholeBoard(benchmark::State& state)
{
    game::Board board(2, 0);
    for (int x = 0; x < game::Board::columns; ++x)
        for (int y = 0; y < game::Board::visibleRows; ++y)
            board.Add({x, y}, 4);
    size_t group = 0;
    for (auto _ : state) {
        group = board.Group({0, 0}).size();
        benchmark::DoNotOptimize(group);
    }
    state.counters["group"] = static_cast<double>(group);
}
BENCHMARK(BM_GroupSearchWholeBoard)->Unit(benchmark::kMicrosecond);

// A column of 0, 1, 2, 3 and a piece of 0 to drop beside its bottom: the merges chain up the column.
int ChainBoard(int x, int y) { return x == 0 && y < 4 ? y : -1; }

// One whole turn of the game alone: the drop, the chain of four merges with the falls between them, and the
// next piece drawn, on a copy of the game as it stands before the drop.
void BM_MergeGameTurnWithAChain(benchmark::State& state)
{
    game::MergeGame before(game::GameMode::number, 1, 500);
    game::SaveTexts texts;
    for (int x = 0; x < game::Board::columns; ++x)
        for (int y = 0; y < game::Board::rows; ++y) {
            texts.BlockState += ChainBoard(x, y) < 0 ? "0 " : "1 ";
            texts.BlockColor += std::to_string(ChainBoard(x, y)) + " ";
        }
    texts.Score = "0";
    texts.BlockIndex = "0";
    texts.CreateBlockListColor = "0 ";
    texts.ExchangeNum = "100";
    texts.DelNum = "100";
    std::string why;
    if (!before.Load(texts, why))
        std::abort();
    int merges = 0;
    for (auto _ : state) {
        game::MergeGame game = before;
        game::Outcome turn = game.Apply(game::Intent::Drop());
        merges = game.Merges();
        benchmark::DoNotOptimize(turn);
    }
    state.counters["merges"] = merges;
}
BENCHMARK(BM_MergeGameTurnWithAChain)->Unit(benchmark::kMicrosecond);

// The same turn as the scene shows it, frame by frame: the piece falls, the merges chain up the column,
// every merge waits its half second and every fall its 0.3 s. Frames include drawing. The "frames" counter
// is the turn's length.
void BM_SettleOfAChainOfFour(benchmark::State& state)
{
    bench::BenchGame game;
    game.Start(number);
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::SetGame(ChainBoard, 0);
        state.ResumeTiming();
        bench::DropInto(1);
        while (!bench::TurnShown()) {
            game.runtime.RunFrame();
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SettleOfAChainOfFour)->Unit(benchmark::kMillisecond);

// The 56 visible cells full but one at the top of column 0, where a dropped 7 meets two 7s: they slide into
// it, and it falls into the freed cell.
int FullBoard(int x, int y)
{
    if (y >= game::GameDate::height || (x == 0 && y == game::GameDate::height - 1))
        return -1;
    if ((x == 0 && y == game::GameDate::height - 2) || (x == 1 && y == game::GameDate::height - 1))
        return 7;
    return (x + 2 * y) % 7 + 10 * (y % 2);
}

// The frames of a full board while merges are shown, the turn started again whenever it has been shown.
void FramesWhileMerging(benchmark::State& state, engine::Runtime& runtime)
{
    auto refill = [] {
        bench::SetGame(FullBoard, 7);
        bench::DropInto(0);
    };
    refill();
    runtime.RunFrame();
    for (auto _ : state) {
        if (bench::TurnShown()) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
        }
        runtime.RunFrame();
    }
}

// One frame of the Number scene with the board full while a merge animates.
void BM_FrameFullBoardWhileMerging(benchmark::State& state)
{
    bench::BenchGame game;
    game.Start(number);
    FramesWhileMerging(state, game.runtime);
}
BENCHMARK(BM_FrameFullBoardWhileMerging)->Unit(benchmark::kMicrosecond);

// The same frame with no drawing at all: the cost of the game's own work (board, tasks, tweens, screen
// logic) in a frame while a merge animates over a full board.
void BM_FrameFullBoardWhileMergingWithoutDrawing(benchmark::State& state)
{
    bench::BenchGame game(false);
    game.Start(number);
    FramesWhileMerging(state, game.runtime);
}
BENCHMARK(BM_FrameFullBoardWhileMergingWithoutDrawing)->Unit(benchmark::kMicrosecond);

} // namespace
