// The drawing's cost against its floor, on the same headless software renderer as `mergefall --headless`:
// a frame of a busy game scene (the Number board full, a merge and the fall after it animating, every label
// up) against the floor of any frame of that target, one clear of the whole picture and the present; and
// the cost of a frame in which one block moves, with 0 to 56 blocks standing on the board; and, alone, the
// repaint of the danger warning that a block in the top row brings, and the stretch of a block as it squashes.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "bench/BenchBoard.h"
#include "bench/BenchGame.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TimedTask.h"
#include "engine/render/Camera.h"
#include "engine/render/LinearStretch.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SurfaceBlend.h"
#include "engine/storage/Settings.h"
#include "engine/tween/Tween.h"
#include "game/board/MainControl.h"
#include "game/save/SavedKeys.h"
#include "game/tools/ToolManager.h"

namespace {

constexpr int number = 2;

engine::Camera* emptyCamera = nullptr;

// A scene of one camera: each frame is the camera's clear of the whole picture and the present.
void BuildEmptyScene()
{
    engine::GameObject& go = engine::Object::CreateGameObject("Main Camera");
    emptyCamera = &go.AddComponent<engine::Camera>();
    go.transform().SetPosition({0, 0, -10});
}

void BM_RenderEmptyFrame(benchmark::State& state)
{
    bench::BenchGame game;
    game.runtime.scenes().SetBuildList({{"Empty", BuildEmptyScene}});
    game.Start(0);
    // The headless target keeps a frame that looks as the last one; a new colour every frame makes it clear.
    const engine::Color colours[2] = {engine::Color::Hex(0x1E3A5F), engine::Color::Hex(0x1F3B60)};
    int frame = 0;
    for (auto _ : state) {
        emptyCamera->backgroundColor = colours[++frame % 2];
        game.runtime.RunFrame();
    }
}
BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMicrosecond);

// Every visible cell full, no two neighbours equal; a 7 in the top right corner and two 7s beside a 0 in the
// bottom left one.
int BoardAroundAMerge(int x, int y)
{
    if (y >= game::GameDate::height)
        return -1;
    if ((x == 0 && y == 1) || (x == 1 && y == 0) || (x == game::GameDate::width - 1 && y == game::GameDate::height - 1))
        return 7;
    if (x == 0 && y == 0)
        return 0;
    return (x + 2 * y) % 7 + 10 * (y % 2);
}

// The exchange tool swaps the 0 in the corner with the 7 at the top: the three 7s (showing 8) merge at the
// bottom left, then the blocks above them fall.
void StartAMerge(engine::ScriptDriver& driver)
{
    bench::SetGame(BoardAroundAMerge);
    bench::Scene().toolManager->PickTools(0);
    driver.Tap(bench::CellPoint(0, 0));
    driver.Tap(bench::CellPoint(game::GameDate::width - 1, game::GameDate::height - 1));
}

// Whether a block of the scene is moving under a tween: a block sliding into a merge, or falling.
bool SomethingMoves(engine::Runtime& runtime)
{
    for (game::Block* block : runtime.scene().FindAll<game::Block>())
        if (engine::Tween::IsMoving(block->gameObject()))
            return true;
    return false;
}

// Only frames in which a merge or a fall moves are timed: the settle's still pauses between them draw
// nothing new (the headless target keeps such a frame) and are run untimed, restarting the merge once the
// settle is over.
void BM_RenderBusyGameScene(benchmark::State& state)
{
    bench::BenchGame game;
    game.Start(number);
    engine::Settings::SetInt(game::SavedKeys::CoinsNum, 1'000'000'000);
    engine::ScriptDriver driver(game.runtime);
    StartAMerge(driver);
    for (auto _ : state) {
        state.PauseTiming();
        while (!SomethingMoves(game.runtime)) {
            if (bench::TurnShown())
                StartAMerge(driver);
            game.runtime.RunFrame();
        }
        state.ResumeTiming();
        game.runtime.RunFrame();
    }
}
BENCHMARK(BM_RenderBusyGameScene)->Unit(benchmark::kMicrosecond);

// The same full board standing still but drawn again every frame (the camera's colour flips): the cost of
// drawing the scene alone, without the merge's and the fall's moving and scaling.
void BM_RenderFullBoardStill(benchmark::State& state)
{
    bench::BenchGame game;
    game.Start(number);
    bench::SetGame(BoardAroundAMerge);
    game.runtime.RunFrame();
    engine::Camera* camera = engine::Camera::main();
    const engine::Color base = camera->backgroundColor;
    const engine::Color colours[2] = {base, {base.r, base.g, base.b + 1.0f / 255, 1}};
    int frame = 0;
    for (auto _ : state) {
        camera->backgroundColor = colours[++frame % 2];
        game.runtime.RunFrame();
    }
}
BENCHMARK(BM_RenderFullBoardStill)->Unit(benchmark::kMicrosecond);

// The argument's count of blocks stand on the Number board, row by row from the bottom, and one more block
// in the spawn rows moves a pixel to and fro every frame: the same change over more and more blocks. A block in
// the top row brings up the danger warning over the spawn rows, whose pulse repaints its band every frame;
// without the warning, only the blocks count.
void OneMoveAmongBlocks(benchmark::State& state, bool warning)
{
    bench::BenchGame game;
    game.Start(number);
    if (!warning)
        game.runtime.scene().Find("DangerWarning")->GetComponent<engine::SpriteRenderer>()->enabled = false;
    const int standing = static_cast<int>(state.range(0));
    bench::SetGame([standing](int x, int y) {
        if (x == 3 && y == game::GameDate::height)
            return 5;
        const int i = y * game::GameDate::width + x;
        return i < standing ? (i * 3) % 7 : -1;
    });
    game::Block& mover = *bench::Scene().mapManager->BlockAt(3, game::GameDate::height);
    const engine::Vector3 home = mover.transform().position();
    game.runtime.RunFrame();
    const float pixel = 1 / engine::Camera::main()->PixelsPerUnit();
    int frame = 0;
    for (auto _ : state) {
        mover.transform().SetPosition({home.x + (++frame % 2) * pixel, home.y, home.z});
        game.runtime.RunFrame();
    }
}
void BM_RenderOneMoveAmongBlocks(benchmark::State& state) { OneMoveAmongBlocks(state, true); }
BENCHMARK(BM_RenderOneMoveAmongBlocks)->Arg(0)->Arg(14)->Arg(28)->Arg(56)->Unit(benchmark::kMicrosecond);

void BM_RenderOneMoveAmongBlocksWithoutWarning(benchmark::State& state) { OneMoveAmongBlocks(state, false); }
BENCHMARK(BM_RenderOneMoveAmongBlocksWithoutWarning)->Arg(56)->Unit(benchmark::kMicrosecond);

// The stand-alone floor of the danger warning's repaint: its 590 x 272 band of the kept backdrop copied back with
// a translucent red blended on the way, in one pass, as a frame with a block in the top row does every frame
// (the band's alpha pulses, so its pixels change every frame).
void BM_BlendDangerBand(benchmark::State& state)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target || !kept)
        std::abort();
    for (int i = 0; i < 720 * 1280; ++i)
        static_cast<uint32_t*>(kept->pixels)[i] = 0xFF000000u | static_cast<uint32_t>(i) * 2654435761u >> 8;
    const SDL_Rect band{65, 144, 590, 272};
    const SDL_FRect fill{65, 144, 590, 272};
    Uint8 alpha = 10;
    for (auto _ : state) {
        alpha = static_cast<Uint8>(alpha % 61 + 10);
        engine::SurfaceBlend::CopyAndFill(target, kept, &band, fill, {255, 59, 48, alpha});
        benchmark::DoNotOptimize(target->pixels);
    }
    SDL_FreeSurface(kept);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_BlendDangerBand)->Unit(benchmark::kMicrosecond);

// A block's picture stretched smoothly to the size it is drawn at for one frame of its squash on landing, as a
// frame of a fall does for each block that lands: by SDL's stretch (argument 0, the floor) and by the game's own
// (1), which gives the same pixels.
void BM_StretchSquashedBlock(benchmark::State& state)
{
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, 126, 135, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, 94, 77, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!from || !to)
        std::abort();
    for (int y = 0; y < from->h; ++y)
        for (int x = 0; x < from->w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(from->pixels) + y * from->pitch)[x] =
                static_cast<uint32_t>(y * from->w + x) * 2654435761u;
    const bool own = state.range(0) != 0;
    for (auto _ : state) {
        if (own)
            engine::LinearStretch::Scale(from, to);
        else
            SDL_SoftStretchLinear(from, nullptr, to, nullptr);
        benchmark::DoNotOptimize(to->pixels);
    }
    SDL_FreeSurface(to);
    SDL_FreeSurface(from);
}
BENCHMARK(BM_StretchSquashedBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
