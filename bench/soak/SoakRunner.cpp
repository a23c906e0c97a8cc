// mergefall_soak: `mergefall --headless --autoplay` without the offscreen picture, for soak runs.
// The same command line, the same start-up (data directory, stored settings, seed, build list,
// first scene, built-in player) and the same frames, on the engine's drawing-free platform, so a
// game takes seconds instead of minutes under the sanitizers. The built-in player checks the board
// whenever it rests and, on a failed check, prints what failed, the seed, the frame and the state
// dump, and the run exits with status 3. A run that goes on past its frame budget is a hung game:
// status 4, with the seed, the frame and the dump.
// Prints one line at the end: "soak: G games, D drops, M merges, P classic pieces, L classic rows, F frames".

#include <cstdio>
#include <string>
#include <vector>

#include "engine/automation/CommandLine.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Settings.h"
#include "game/automation/Autoplay.h"
#include "game/scenes/BuildList.h"
#include "game/automation/GameAutomation.h"

namespace {

constexpr int BadInput = 2;
constexpr int Hung = 4;
// No game of either board or of the classic well comes near a million frames (4.6 hours of play).
constexpr long long FramesPerGame = 1'000'000;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "mergefall_soak: %s\n", message.c_str());
    return BadInput;
}

std::string Summary()
{
    const std::vector<std::string>& lines = engine::Debug::Lines();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (line->rfind("autoplay: ", 0) == 0)
            return "soak: " + line->substr(10);
    return "soak: no summary";
}

} // namespace

int main(int argc, char** argv)
{
    engine::CommandLine options;
    if (std::string error = options.Parse(std::vector<std::string>(argv + 1, argv + argc)); !error.empty())
        return Fail(error);
    if (!options.autoplay || !options.games || !options.seed || !options.dataDir || options.script)
        return Fail("takes --autoplay --games G --seed S --data-dir DIR [--scene N] [--setting K=V]");

    engine::Runtime runtime;
    game::RegisterGameAutomation();
    std::vector<engine::SceneInfo> buildList = game::BuildList();
    if (options.scene >= static_cast<int>(buildList.size()))
        return Fail("--scene " + std::to_string(options.scene) + " is not in the build list");
    std::string error;
    if (!engine::DataDirectory::Set(*options.dataDir, error))
        return Fail(error);
    engine::Debug::SetEcho(false);
    engine::Settings::Load();
    for (const auto& [key, value] : options.settings)
        engine::Settings::SetInt(key, value);
    engine::Random::Seed(*options.seed);

    runtime.scenes().SetBuildList(std::move(buildList));
    runtime.StartScene(options.scene);
    game::StartAutoplay(*options.seed, *options.games);
    const long long budget = FramesPerGame * *options.games;
    for (long long frame = 0; !runtime.HasQuit(); ++frame) {
        if (frame == budget) {
            std::fprintf(stderr, "soak: no end after %lld frames\nseed %llu, frame %lld\n%s\n", budget,
                         static_cast<unsigned long long>(*options.seed), frame,
                         engine::StateDump::Build(runtime).Dump().c_str());
            return Hung;
        }
        runtime.RunFrame();
    }
    std::printf("%s\n", Summary().c_str());
    return game::AutoplayExitStatus();
}
