#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include <fcntl.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/Audio.h"
#include "engine/automation/Automation.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/services/AppSettings.h"
#include "engine/services/Services.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Settings.h"

namespace engine {

namespace {
// Runtimes nest like a stack: each restores the one it found, so they must be destroyed in reverse
// order of creation.
Runtime* current = nullptr;

// Writes one line of a measure to the file the environment variable VARIABLE names, if any. Opened without
// waiting: a pipe nobody reads takes no line rather than holding the game.
void WriteMeasure(const char* variable, const std::string& line)
{
    const char* file = std::getenv(variable);
    if (!file || !*file)
        return;
    const int fd = ::open(file, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        Debug::Log(std::string(variable) + ": the measure could not be written whole");
    ::close(fd);
}

// For measures of start-up: the moment the first frame is shown, as nanoseconds of the system's monotonic clock.
void MarkFirstFrame()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    WriteMeasure("MERGEFALL_FIRST_FRAME_MARK",
                 std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) + "\n");
}

// Microseconds of CPU time the calling thread has used.
double ThreadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Pictures come and go in blocks of hundreds of kilobytes (scaled copies, panels, screenshots). glibc raises its
// threshold for giving such a block its own pages each time one is freed, after which they come from the heap,
// where the gaps they leave between smaller blocks stay in memory; held at its first value, every such block is
// given back to the system when it goes.
void GiveBackLargeBlocks()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
} // namespace

Runtime::Runtime(std::unique_ptr<Platform> platformLayer, bool fixed)
    : platform(platformLayer ? std::move(platformLayer) : std::make_unique<Platform>()), fixedStep(fixed),
      log(std::make_unique<Debug>()), random(std::make_unique<Random>()), application(std::make_unique<Application>()),
      dataDirectory(std::make_unique<DataDirectory>()), settings(std::make_unique<Settings>()),
      appSettings(std::make_unique<AppSettings>()), automation(std::make_unique<Automation>()),
      services(std::make_unique<Services>()), measuresFrames(std::getenv("MERGEFALL_FRAME_WORK") != nullptr),
      previous(current)
{
    GiveBackLargeBlocks();
    current = this;
}

Runtime::~Runtime()
{
    WriteCaptures(true);
    world.Clear();
    scheduler.StopAll();
    // The services go while this runtime is still current: their overlays and queued work belong to it.
    services.reset();
    current = previous;
}

Runtime& Runtime::Current()
{
    assert(current && "no engine runtime is running");
    return *current;
}

bool Runtime::HasCurrent() { return current != nullptr; }

void Runtime::StartScene(int index) { LoadNow(index); }

void Runtime::LoadNow(int index)
{
    world.Unload();
    Audio::SceneStarted();
    // The index is stored even when it is out of range or its entry has no build function; the
    // world then gets no new content.
    sceneManager.active = index;
    const auto& list = sceneManager.BuildList();
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)].build)
        world.Build(list[static_cast<size_t>(index)].build);
}

void Runtime::PushEvent(const InputEvent& event) { pendingEvents.push_back(event); }

void Runtime::Post(std::function<void()> work)
{
    std::lock_guard lock(postedMutex);
    posted.push_back(std::move(work));
}

bool Runtime::DeliverPosted()
{
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(postedMutex);
        due.swap(posted);
    }
    for (auto& work : due)
        work();
    return !due.empty();
}

void Runtime::HandleLifecycle(const std::vector<InputEvent>& events)
{
    for (const InputEvent& e : events) {
        if (e.type == InputEvent::Type::Background) {
            Audio::SetBackground(true);
            world.ApplicationPause(true);
        } else if (e.type == InputEvent::Type::Foreground) {
            Audio::SetBackground(false);
            world.ApplicationPause(false);
        } else if (e.type == InputEvent::Type::Quit)
            quitRequested = true;
    }
}

double Runtime::SecondsToNextWake() const
{
    double next = scheduler.NextWakeTime();
    // A negative value means no wake-up and passes through. Otherwise a wake at 5.0 gives 0.75 at
    // time 4.25, and 0 once the time is past it.
    return next < 0 ? next : std::max(0.0, next - gameClock.time);
}

double Runtime::SecondsUntilNeeded()
{
    {
        std::lock_guard lock(postedMutex);
        if (!posted.empty())
            return 0;
    }
    // Only the posted queue is locked, since other threads may add to it; the rest is read without
    // a lock, so call this from the thread that runs the frames.
    if (!pendingEvents.empty() || tweenManager.Count() > 0 || scheduler.HasFrameWaits())
        return 0;
    for (int button = 0; button < 3; ++button)
        if (inputState.ButtonHeld(button))
            return 0;
    for (int key = 0; key < static_cast<int>(Key::Count); ++key)
        if (inputState.KeyHeld(static_cast<Key>(key)))
            return 0;
    return SecondsToNextWake();
}

void Runtime::WriteCaptures(bool waitForAll)
{
    for (const auto& file : platform->WriteCaptures(waitForAll))
        Debug::Log("screenshot failed: " + file.string());
}

void Runtime::FinishCaptures() { WriteCaptures(true); }

bool Runtime::SaveLastFrame(const std::filesystem::path& file)
{
    FinishCaptures();
    return platform->SaveScreenshot(file);
}

void Runtime::RunFrame()
{
    if (quit)
        return;
    if (!measuresFrames) {
        RunFrameSteps();
        return;
    }
    // For measures of a whole run: the longest frame's work after the first (the start), and the frames.
    const double start = ThreadMicroseconds();
    RunFrameSteps();
    if (gameClock.frame > 1)
        longestFrameWork = std::max(longestFrameWork, ThreadMicroseconds() - start);
    if (quit)
        WriteMeasure("MERGEFALL_FRAME_WORK", std::to_string(static_cast<long long>(longestFrameWork)) + " " +
                                                 std::to_string(gameClock.frame) + "\n");
}

void Runtime::RunFrameSteps()
{
    // 1. Platform events become this frame's input.
    ++gameClock.frame;
    gameClock.deltaTime = fixedStep ? 1.0 / 60.0 : wallDelta;
    gameClock.time = fixedStep ? static_cast<double>(gameClock.frame) / 60.0 : gameClock.time + wallDelta;
    std::vector<InputEvent> events = std::move(pendingEvents);
    pendingEvents.clear();
    platform->PollEvents(events);
    inputState.BeginFrame(events, gameClock.deltaTime);
    HandleLifecycle(events);
    eventSystem.Dispatch(world, inputState);
    // 2. Main-thread events of the services.
    const bool quiet = !DeliverPosted() && events.empty();
    // 3-4. Start, then Update.
    world.StartPending();
    world.UpdateAll();
    // 5. Timed tasks that are due.
    scheduler.ResumeDue(gameClock.time, gameClock.frame);
    // 6. Tweens, delayed destroys.
    tweenManager.Advance(gameClock.time);
    world.DestroyDue(gameClock.time);
    // 7. Destroys asked for this frame.
    world.DestroyRequested();
    // 8. Drawing and the GUI pass.
    platform->Draw(world, [this] { world.GUIPass(); });
    // 9. Captures, then end-of-frame waits.
    for (auto& file : std::exchange(screenshots, {}))
        if (!platform->CaptureScreen(file))
            Debug::Log("screenshot failed: " + file.string());
    WriteCaptures(false);
    scheduler.ResumeEndOfFrame();
    ambientFrame = quiet && scheduler.ResumedOnlyAmbient() && tweenManager.Count() == 0 && !scheduler.HasFrameWaits();
    // 10. Present; then quit or load a scene.
    platform->Present();
    if (gameClock.frame == 1)
        MarkFirstFrame();
    Audio::AfterFrame();
    if (quitRequested) {
        world.ApplicationQuit();
        quit = true;
        return;
    }
    if (auto index = sceneManager.TakeRequest())
        LoadNow(*index);
}

} // namespace engine
