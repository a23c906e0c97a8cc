#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchBoard.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Settings.h"
#include "game/board/GameDate.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/BuildList.h"

namespace bench {

// A headless run of the game on its own data directory, drawing into the offscreen picture as
// `mergefall --headless` does (or, for the floor of a figure, on the engine's drawing-free
// platform), with the tutorial already seen so that nothing moves by itself.
class BenchGame {
public:
    static constexpr int domino = 1;
    // Rows a busy board fills: all but the top board row, so no drop ends the game.
    static constexpr int busyRows = game::GameDate::height - 1;

    explicit BenchGame(bool drawing = true) : dir(MakeDir()), runtime(drawing ? Platform() : nullptr)
    {
        engine::Debug::SetEcho(false);
        std::string error;
        if (!engine::DataDirectory::Set(dir, error))
            std::abort();
        engine::Settings::SetInt(game::SavedKeys::tutrial, 1);
        engine::Random::Seed(1);
        runtime.scenes().SetBuildList(game::BuildList());
    }
    ~BenchGame()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Loads a scene and runs its first frame, so that every object has started.
    void Start(int scene = domino)
    {
        runtime.StartScene(scene);
        runtime.RunFrame();
    }

    // Fills the lowest rows with blocks no two neighbours of which are equal, so nothing merges.
    static void FillBoard()
    {
        SetGame([](int x, int y) { return y < busyRows ? (x + 2 * y) % 7 : -1; });
    }

    const std::filesystem::path dir;
    engine::Runtime runtime;

private:
    static std::filesystem::path MakeDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mergefall-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }

    static std::unique_ptr<engine::Platform> Platform()
    {
        std::string error;
        std::unique_ptr<engine::Platform> platform = engine::HeadlessPlatform::Create(error);
        if (!platform)
            std::abort();
        return platform;
    }
};

} // namespace bench
