// The save file: writing a busy board (synced to disk, as the game always writes it), and a
// game scene's start with that file resumed against a fresh start (the floor).

#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "engine/storage/Settings.h"
#include "game/save/GameDateSaveLoad.h"

namespace {

void BM_SaveBusyBoard(benchmark::State& state)
{
    bench::BenchGame game;
    game.Start();
    bench::BenchGame::FillBoard();
    for (auto _ : state)
        game::GameDateSaveLoad::instance->SaveDate();
}
BENCHMARK(BM_SaveBusyBoard)->Unit(benchmark::kMicrosecond);

void BM_SceneStartFresh(benchmark::State& state)
{
    bench::BenchGame game;
    engine::Settings::SetInt(game::SavedKeys::keyIsGameover, 1);
    for (auto _ : state)
        game.Start();
}
BENCHMARK(BM_SceneStartFresh)->Unit(benchmark::kMillisecond);

void BM_SceneStartResumeBusyBoard(benchmark::State& state)
{
    bench::BenchGame game;
    game.Start();
    bench::BenchGame::FillBoard();
    game::GameDateSaveLoad::instance->SaveDate();
    engine::Settings::SetInt(game::SavedKeys::keyIsGameover, 0);
    for (auto _ : state)
        game.Start();
}
BENCHMARK(BM_SceneStartResumeBusyBoard)->Unit(benchmark::kMillisecond);

} // namespace
