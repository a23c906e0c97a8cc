#include "engine/platform/MainLoop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdlib>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/WindowPlatform.h"

namespace engine {

namespace {
// While the game is awake the browser calls Frame once per display frame. Once the pacer rests, the page asks
// for no display frames at all: a timer runs the next frame itself, in time for the next timed wait (or after
// the pacer's longest rest), and any event (a touch, a key, the page shown again) asks for display frames at
// once. A hidden page runs nothing.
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
    bool hidden = false;
    // The browser is asked for display frames.
    bool displayFrames = true;
    uint64_t restStart = 0;
    long wakeTimer = 0;
};

PageLoop* loop = nullptr;

double Seconds(uint64_t from, uint64_t to)
{
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void StopWakeTimer()
{
    if (loop->wakeTimer)
        emscripten_clear_timeout(loop->wakeTimer);
    loop->wakeTimer = 0;
}

void AskForDisplayFrames(bool wanted)
{
    if (wanted == loop->displayFrames)
        return;
    loop->displayFrames = wanted;
    if (wanted)
        emscripten_resume_main_loop();
    else
        emscripten_pause_main_loop();
}

void RunFrame();

void WakeOnTimer(void*)
{
    loop->wakeTimer = 0;
    RunFrame();
}

// SDL calls this for every event it queues, from the browser's own event handlers: the next display frame
// runs the game's frame.
int WakeOnEvent(void*, SDL_Event*)
{
    if (loop->resting && !loop->hidden) {
        StopWakeTimer();
        AskForDisplayFrames(true);
    }
    return 1;
}

void Rest(double seconds)
{
    loop->resting = true;
    loop->restStart = SDL_GetPerformanceCounter();
    AskForDisplayFrames(false);
    loop->wakeTimer = emscripten_set_timeout(WakeOnTimer, seconds * 1000, nullptr);
}

void RunFrame()
{
    const uint64_t start = SDL_GetPerformanceCounter();
    const double rested = loop->resting ? Seconds(loop->restStart, start) : 0;
    StopWakeTimer();
    loop->runtime.SetFrameTime(FramePacer::FrameTime(Seconds(loop->frameStart, start) - rested, rested));
    loop->frameStart = start;
    loop->resting = false;
    loop->runtime.RunFrame();
    if (loop->runtime.HasQuit()) {
        emscripten_cancel_main_loop();
        std::exit(loop->exitStatus());
    }
    // Steps of motion that plays by itself change the picture without keeping the loop awake.
    const bool changed = loop->window.FrameChanged() && !loop->runtime.AmbientFrame();
    const double rest = loop->pacer.RestAfterFrame(loop->runtime.SecondsUntilNeeded(), changed);
    if (rest > 0)
        Rest(rest);
    else
        AskForDisplayFrames(true);
    // The page looks at the game's files only after its frames: at once when the game goes to rest.
    EM_ASM({
        if (Module['mergefallFrameRan'])
            Module['mergefallFrameRan']($0);
    }, loop->resting);
}

void BrowserFrame() { RunFrame(); }
} // namespace

int MainLoop::Run(Runtime& runtime, WindowPlatform& window, const std::function<int()>& exitStatus)
{
    loop = new PageLoop(runtime, window, exitStatus);
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    // Frames at the display's rate (0); main's locals stay alive while the browser runs them.
    emscripten_set_main_loop(BrowserFrame, 0, 1);
    return 0;
}

bool MainLoop::Running() { return loop != nullptr; }

} // namespace engine

// The page calls this when it is hidden (1) or shown again (0). Hiding runs a frame at once, so that the
// game's save on going to the background is written before the page may be closed; then the page runs
// nothing until it is shown. Hidden time counts as a stalled frame's does: hardly at all.
extern "C" EMSCRIPTEN_KEEPALIVE void mergefall_page_hidden(int hidden)
{
    using namespace engine;
    if (!loop || loop->hidden == (hidden != 0))
        return;
    SDL_Event event{};
    event.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
    if (hidden) {
        RunFrame();
        loop->hidden = true;
        StopWakeTimer();
        AskForDisplayFrames(false);
        return;
    }
    loop->hidden = false;
    loop->resting = false;
    AskForDisplayFrames(true);
}

// The page calls this for the browser's or the phone's back (a step back in the page's history): it reaches the
// game as the back key, Escape, in a frame run at once, so that the page knows when it returns whether the game
// has ended itself (as the title does, like a phone app that its back closes) and the page is to be left.
extern "C" EMSCRIPTEN_KEEPALIVE void mergefall_page_back()
{
    if (!engine::loop)
        return;
    engine::loop->window.PressBack();
    engine::RunFrame();
}
