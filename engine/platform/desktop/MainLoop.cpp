#include "engine/platform/MainLoop.h"

#include <SDL.h>
#include <dlfcn.h>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/WindowPlatform.h"

namespace engine {

namespace {
// How long a window out of focus or minimised sleeps between its frames.
constexpr double suspendedRest = 0.25;

Runtime* running = nullptr;

// Losing the X display ends the process from inside Xlib, with no quit event: Xlib calls its I/O error
// handler and exits when it returns. The handler runs the quit handlers first, so the game saves as on
// any other stop. Xlib is the one SDL loaded, reached by name: the game links no X library itself.
int QuitOnLostDisplay(void*)
{
    if (running && !running->HasQuit())
        running->scene().ApplicationQuit();
    return 0;
}

void SaveWhenTheDisplayGoes()
{
    using IoErrorHandler = int (*)(void*);
    void* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib)
        return;
    if (auto setHandler = reinterpret_cast<IoErrorHandler (*)(IoErrorHandler)>(::dlsym(xlib, "XSetIOErrorHandler")))
        setHandler(QuitOnLostDisplay);
    ::dlclose(xlib);
}
} // namespace

// A window that has lost the focus or is minimised holds the game's time, and the music, until the player
// comes back: its frames run with no time passing, a few a second.
int MainLoop::Run(Runtime& runtime, WindowPlatform& window, const std::function<int()>& exitStatus)
{
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [frequency](uint64_t from, uint64_t to) { return static_cast<double>(to - from) / frequency; };
    FramePacer pacer;
    running = &runtime;
    SaveWhenTheDisplayGoes();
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
        // Steps of motion that plays by itself change the picture without keeping the loop awake.
        const bool changed = window.FrameChanged() && !runtime.AmbientFrame();
        if (const double rest = pacer.RestAfterFrame(runtime.SecondsUntilNeeded(), changed); rest > 0) {
            const uint64_t before = SDL_GetPerformanceCounter();
            window.WaitForEvents(rest);
            rested = seconds(before, SDL_GetPerformanceCounter());
        }
    }
    running = nullptr;
    return exitStatus();
}

bool MainLoop::Running() { return running != nullptr; }

} // namespace engine
