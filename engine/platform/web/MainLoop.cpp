#include "engine/platform/MainLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/WindowPlatform.h"

namespace engine {

namespace {
// The browser calls Frame once per display frame. While the pacer rests, a call only looks for
// events and the wake-up time, so a still game costs next to nothing; the page never sleeps.
struct PageLoop {
    PageLoop(Runtime& game, WindowPlatform& page, std::function<int()> status)
        : runtime(game), window(page), exitStatus(std::move(status))
    {
    }

    Runtime& runtime;
    WindowPlatform& window;
    std::function<int()> exitStatus;
    FramePacer pacer;
    uint64_t frameStart = SDL_GetPerformanceCounter();
    bool resting = false;
    uint64_t restStart = 0;
    uint64_t restUntil = 0;
};

PageLoop* loop = nullptr;

double Seconds(uint64_t from, uint64_t to)
{
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool StillResting(uint64_t now)
{
    SDL_PumpEvents();
    return now < loop->restUntil && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void RunFrame(bool now)
{
    const uint64_t start = SDL_GetPerformanceCounter();
    if (loop->resting && !now && StillResting(start))
        return;
    const double rested = loop->resting ? Seconds(loop->restStart, start) : 0;
    loop->runtime.SetFrameTime(FramePacer::FrameTime(Seconds(loop->frameStart, start) - rested, rested));
    loop->frameStart = start;
    loop->resting = false;
    loop->runtime.RunFrame();
    if (loop->runtime.HasQuit()) {
        emscripten_cancel_main_loop();
        std::exit(loop->exitStatus());
    }
    const double rest = loop->pacer.RestAfterFrame(loop->runtime.SecondsUntilNeeded(), loop->window.FrameChanged());
    if (rest > 0) {
        loop->resting = true;
        loop->restStart = SDL_GetPerformanceCounter();
        loop->restUntil = loop->restStart + static_cast<uint64_t>(rest * static_cast<double>(SDL_GetPerformanceFrequency()));
    }
}

void BrowserFrame() { RunFrame(false); }
} // namespace

int MainLoop::Run(Runtime& runtime, WindowPlatform& window, const std::function<int()>& exitStatus)
{
    loop = new PageLoop(runtime, window, exitStatus);
    // Frames at the display's rate (0); main's locals stay alive while the browser runs them.
    emscripten_set_main_loop(BrowserFrame, 0, 1);
    return 0;
}

} // namespace engine

// The page calls this when it is hidden (1) or shown again (0). Hiding runs a frame at once, so that the
// game's save on going to the background is written before the page may be closed.
extern "C" EMSCRIPTEN_KEEPALIVE void mergefall_page_hidden(int hidden)
{
    if (!engine::loop)
        return;
    SDL_Event event{};
    event.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
    if (hidden)
        engine::RunFrame(true);
}
