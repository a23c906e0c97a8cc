// Headless frames of the game scene, drawing included: an empty engine scene (the floor), each
// board with nothing on it, a busy board of 49 blocks, and a whole drop from swipe to next piece.

#include <benchmark/benchmark.h>

#include "bench/BenchBoard.h"
#include "bench/BenchGame.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/core/GameObject.h"
#include "game/board/MainControl.h"

namespace {

void BM_FrameEmptyScene(benchmark::State& state)
{
    bench::BenchGame game;
    game.runtime.RunFrame();
    for (auto _ : state)
        game.runtime.RunFrame();
}
BENCHMARK(BM_FrameEmptyScene)->Unit(benchmark::kMicrosecond);

// The argument is the scene: 1 domino, 2 number.
void BM_FrameEmptyBoard(benchmark::State& state)
{
    bench::BenchGame game;
    game.Start(static_cast<int>(state.range(0)));
    for (auto _ : state)
        game.runtime.RunFrame();
}
BENCHMARK(BM_FrameEmptyBoard)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_FrameBusyBoard(benchmark::State& state)
{
    bench::BenchGame game;
    game.Start();
    bench::BenchGame::FillBoard();
    game.runtime.RunFrame();
    for (auto _ : state)
        game.runtime.RunFrame();
}
BENCHMARK(BM_FrameBusyBoard)->Unit(benchmark::kMicrosecond);

bool ReadyForNextDrop() { return !bench::Scene().mainControl->notTouch(); }

// One drop on an empty board: swipe down, then frames until the board has settled and the next
// piece is in play. The argument is 1 with drawing, 0 without (the game's own work, the floor).
// The "frames" counter is the frames one drop takes.
void BM_DropCycle(benchmark::State& state)
{
    bench::BenchGame game(state.range(0) != 0);
    game.Start();
    engine::ScriptDriver driver(game.runtime);
    const engine::Vector2 centre{360, 640};
    int64_t frames = 0;
    for (auto _ : state) {
        driver.Press(centre);
        driver.Release({centre.x, centre.y - 120});
        frames += 2;
        do {
            game.runtime.RunFrame();
            ++frames;
        } while (!ReadyForNextDrop());
        state.PauseTiming();
        bench::ClearBoard();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DropCycle)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
