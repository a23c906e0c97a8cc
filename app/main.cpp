// mergefall: the command line to the runtime (flags, data directory, settings, seed, scene),
// then a window, a script, or a headless run until the game quits.

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Commit.h"
#include "engine/audio/Audio.h"
#include "engine/automation/CommandLine.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Target.h"
#include "engine/platform/WindowPlatform.h"
#include "engine/render/TtfLibrary.h"
#include "engine/services/AppSettings.h"
#include "engine/services/Notice.h"
#include "engine/services/ServerGamesService.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/DataDirectoryLock.h"
#include "engine/storage/Files.h"
#include "engine/storage/Settings.h"
#include "game/automation/Autoplay.h"
#include "game/scenes/BuildList.h"
#include "game/automation/GameAutomation.h"
#include "game/save/RecoveryFile.h"
#include "game/services/ServiceLook.h"
#include "game/sound/GameSounds.h"

namespace {

constexpr const char* Program = "mergefall";
constexpr int BadInput = 2;

std::atomic<bool> quitSignal = false;

void OnQuitSignal(int) { quitSignal = true; }

// Closing the terminal asks the game to quit as SIGTERM does, so it saves then as well.
void OnHangUp(int) { std::raise(SIGTERM); }

// A run that is not scripted quits and saves on the system's requests: SIGINT, SIGTERM (a window leaves
// those two to SDL, which turns them into a quit event) and SIGHUP.
void QuitOnSignals(bool headless)
{
    if (headless) {
        std::signal(SIGINT, OnQuitSignal);
        std::signal(SIGTERM, OnQuitSignal);
    }
    std::signal(SIGHUP, OnHangUp);
}

int Fail(const std::string& message, int status)
{
    std::fprintf(stderr, "%s: %s\n", Program, message.c_str());
    return status;
}

// A start the data directory does not allow: said on stderr, and in a message box where there is no terminal.
int FailAtStart(const std::string& message, bool inBox)
{
    if (inBox)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Mergefall", message.c_str(), nullptr);
    return Fail(message, BadInput);
}

// A headless run without a script has no window to close: it runs until the game quits, or until a
// signal asks it to.
void RunHeadless(engine::Runtime& runtime)
{
    bool quitSent = false;
    while (!runtime.HasQuit()) {
        if (quitSignal && !quitSent) {
            engine::InputEvent quit;
            quit.type = engine::InputEvent::Type::Quit;
            runtime.PushEvent(quit);
            quitSent = true;
        }
        runtime.RunFrame();
    }
}

// The app setting naming the games server of a build that has one.
constexpr const char* GamesServerSetting = "gamesServer";

// With a games server, the games service is its client; without one, or where it cannot be reached from, the local
// service stays.
void UseGamesServer(const std::string& address)
{
    if (address.empty())
        return;
    std::string why;
    if (!engine::ServerGamesService::Connect(address, why))
        engine::Debug::Log("the games server " + address + " is not used: " + why);
}

uint64_t ClockSeed()
{
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

int main(int argc, char** argv)
{
    engine::CommandLine options;
    if (std::string error = options.Parse(std::vector<std::string>(argv + 1, argv + argc)); !error.empty())
        return Fail(error, BadInput);
    if (options.help) {
        std::fputs(engine::CommandLine::HelpText(Program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(engine::CommandLine::VersionText(Program, MERGEFALL_COMMIT).c_str(), stdout);
        return 0;
    }

    // The texts of the first frame need the text library: it loads while the game sets up until then.
    engine::TtfLibrary::LoadAhead();
    // Both outlast the runtime, whose objects may still write and sound as it ends.
    engine::DataDirectoryLock lock;
    struct CloseAudio {
        ~CloseAudio() { engine::Audio::Close(); }
    } closeAudio;
    // The run's state (data directory, settings, seed, the game's script commands) lives in the runtime; its
    // platform comes once the input is known to be good. A script's frames are exactly 1/60 s, in a window too,
    // so that it repeats.
    engine::Runtime runtime(nullptr, options.headless || options.script);
    // The log is for whoever asks for it; a player's terminal shows only what went wrong.
    engine::Debug::SetEcho(options.log);
    // Everything that can be wrong with the input is found before anything is written.
    game::RegisterGameAutomation();
    game::RegisterGameSounds();
    game::ServiceLook::Install();
    std::vector<engine::SceneInfo> buildList = game::BuildList();
    if (options.scene >= static_cast<int>(buildList.size()))
        return Fail("--scene " + std::to_string(options.scene) + " is not in the build list (0 to " +
                        std::to_string(buildList.size() - 1) + ")",
                    BadInput);
    std::vector<engine::ScriptRunner::Line> script;
    if (options.script) {
        std::string why;
        std::optional<std::string> text =
            engine::Files::ReadText(*options.script, engine::ScriptRunner::MaxScriptBytes, why);
        if (!text)
            return Fail("cannot read the script " + options.script->string() + ": " + why, BadInput);
        if (std::string error = engine::ScriptRunner::Parse(*text, script); !error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return BadInput;
        }
    }

    if (!options.headless && !engine::WindowPlatform::HasDisplay())
        return Fail("no display to open a window on; without one, run it headless: --headless --script FILE "
                    "(see docs/automation.md)",
                    BadInput);

    // Started from the desktop's menu the game has no terminal to say why it cannot start.
    const bool fromMenu = !options.headless && !options.script;
    std::string error;
    if (!(options.dataDir ? engine::DataDirectory::Set(*options.dataDir, error)
                          : engine::DataDirectory::UseDefault(error)))
        return FailAtStart(error, fromMenu);
    if (!options.script)
        QuitOnSignals(options.headless);
    // One copy per data directory: a second one would write over the first one's saves.
    if (!lock.Acquire(engine::DataDirectory::Get(), error))
        return FailAtStart(error, fromMenu);
    // A save that fails in play is told to the player once, in words; the game goes on as it was.
    engine::DataDirectory::OnWriteFailure(
        [](int why) { engine::Notice::Show(engine::Notice::WriteFailureText(why)); });
    engine::Settings::Load();
    // A game the last run could not save as it ended (killed, out of power) is saved now, as its quit would have.
    game::RecoveryFile::Recover();
    for (const auto& [key, value] : options.settings)
        engine::Settings::SetInt(key, value);
    UseGamesServer(options.gamesServer ? *options.gamesServer : engine::AppSettings::Get(GamesServerSetting));
    const uint64_t seed = options.seed ? *options.seed : ClockSeed();
    engine::Random::Seed(seed);

    std::unique_ptr<engine::Platform> platform;
    engine::WindowPlatform* window = nullptr;
    if (options.headless) {
        platform = engine::HeadlessPlatform::Create(error);
    } else {
        auto opened = engine::WindowPlatform::Create("Mergefall", error);
        window = opened.get();
        platform = std::move(opened);
    }
    if (!platform)
        return Fail(error, 1);
    // Headless runs play into SDL's dummy driver, which needs no sound card; no device at all is silence. A page
    // may make no sound before the player's first touch, so there the device opens then; elsewhere it opens once
    // the first frame is on screen, so that sound never holds up the first picture.
    if (engine::Target::InPage && !options.headless)
        engine::Audio::OpenOnFirstGesture();
    else if (engine::Target::InPage)
        engine::Audio::Open("dummy");
    else
        engine::Audio::OpenAfterFirstFrame(options.headless ? "dummy" : "", options.headless || options.script);

    runtime.UsePlatform(std::move(platform));
    runtime.scenes().SetBuildList(std::move(buildList));
    runtime.StartScene(options.scene);
    if (options.autoplay)
        game::StartAutoplay(seed, options.games.value_or(0));

    if (options.script) {
        engine::ScriptRunner runner(runtime);
        if (std::string failure = runner.Run(script); !failure.empty()) {
            std::fprintf(stderr, "%s\n", failure.c_str());
            return BadInput;
        }
        if (!runtime.HasQuit())
            runner.QuitApp();
    } else if (options.headless) {
        RunHeadless(runtime);
    } else {
        return engine::MainLoop::Run(runtime, *window, game::AutoplayExitStatus);
    }
    return game::AutoplayExitStatus();
}
