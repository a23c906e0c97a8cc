#include "engine/platform/MainLoop.h"

#include <SDL.h>

#include "engine/core/Runtime.h"
#include "engine/render/FramePacer.h"
#include "engine/render/WindowPlatform.h"

namespace engine {

int MainLoop::Run(Runtime& runtime, WindowPlatform& window, const std::function<int()>& exitStatus)
{
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [frequency](uint64_t from, uint64_t to) { return static_cast<double>(to - from) / frequency; };
    FramePacer pacer;
    uint64_t frameStart = SDL_GetPerformanceCounter();
    double rested = 0;
    while (!runtime.HasQuit()) {
        const uint64_t now = SDL_GetPerformanceCounter();
        runtime.SetFrameTime(FramePacer::FrameTime(seconds(frameStart, now) - rested, rested));
        frameStart = now;
        runtime.RunFrame();
        rested = 0;
        if (const double rest = pacer.RestAfterFrame(runtime.SecondsUntilNeeded(), window.FrameChanged()); rest > 0) {
            const uint64_t before = SDL_GetPerformanceCounter();
            window.WaitForEvents(rest);
            rested = seconds(before, SDL_GetPerformanceCounter());
        }
    }
    return exitStatus();
}

} // namespace engine
