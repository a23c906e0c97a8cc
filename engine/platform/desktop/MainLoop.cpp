#include "engine/platform/MainLoop.h"

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/render/FramePacer.h"
#include "engine/render/WindowPlatform.h"

namespace engine {

namespace {
// How long a window out of focus or minimised sleeps between its frames.
constexpr double suspendedRest = 0.25;
} // namespace

// A window that has lost the focus or is minimised holds the game's time, and the music, until the player
// comes back: its frames run with no time passing, a few a second.
int MainLoop::Run(Runtime& runtime, WindowPlatform& window, const std::function<int()>& exitStatus)
{
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [frequency](uint64_t from, uint64_t to) { return static_cast<double>(to - from) / frequency; };
    FramePacer pacer;
    uint64_t frameStart = SDL_GetPerformanceCounter();
    double rested = 0;
    while (!runtime.HasQuit()) {
        const uint64_t now = SDL_GetPerformanceCounter();
        const bool held = window.Suspended();
        runtime.SetFrameTime(held ? 0 : FramePacer::FrameTime(seconds(frameStart, now) - rested, rested));
        frameStart = now;
        runtime.RunFrame();
        Audio::SetBackground(window.Suspended());
        rested = 0;
        if (window.Suspended()) {
            window.WaitForEvents(suspendedRest);
            frameStart = SDL_GetPerformanceCounter();
            continue;
        }
        if (const double rest = pacer.RestAfterFrame(runtime.SecondsUntilNeeded(), window.FrameChanged()); rest > 0) {
            const uint64_t before = SDL_GetPerformanceCounter();
            window.WaitForEvents(rest);
            rested = seconds(before, SDL_GetPerformanceCounter());
        }
    }
    return exitStatus();
}

} // namespace engine
