#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class AppSettings;
class Application;
class Automation;
class DataDirectory;
class Debug;
class Random;
class Services;
class Settings;

// The frame loop, and everything a run keeps. One runtime is current at a time; engine facades (Time, Input,
// Object, SceneManager, Settings, Services, Random, Debug, ...) reach it through Current(), so a new runtime
// starts a new run: no data directory, nothing stored, the local services, no game commands, an empty log.
class Runtime {
public:
    // Headless runs step a fixed 1/60 s per frame; windowed runs follow the wall clock.
    explicit Runtime(std::unique_ptr<Platform> platform = nullptr, bool fixedStep = true);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Current();
    static bool HasCurrent();

    // Loads scene `index` at once (the first scene of a run).
    void StartScene(int index);
    // Runs one whole frame, steps 1 to 10.
    void RunFrame();
    // Queues a platform event for the next frame (scripts use this).
    void PushEvent(const InputEvent& event);
    // Queues work for the main thread; it runs at step 2 of the next frame. Safe from any thread.
    void Post(std::function<void()> work);
    // Asks the app to quit at the end of this frame.
    void RequestQuit() { quitRequested = true; }
    // The app has quit: OnApplicationQuit has run and no frame may follow.
    bool HasQuit() const { return quit; }
    // Asks for the frame drawn this frame to be captured to file at step 9; the file is written once the picture is
    // encoded, off the frame's thread where the platform can, a few frames later (FinishCaptures waits for it).
    void RequestScreenshot(const std::filesystem::path& file) { screenshots.push_back(file); }
    // Writes every capture asked for whose encoding can be waited for (all but those a page's browser encodes).
    void FinishCaptures();
    // Writes the last drawn frame now (script command), after the captures asked for; false when it cannot.
    bool SaveLastFrame(const std::filesystem::path& file);
    // Seconds of game time until the next timed wake-up, or a negative number when none.
    double SecondsToNextWake() const;
    // Seconds of game time before the next frame has work of its own: 0 while events or posted work wait, a tween
    // runs, a task waits for a frame, or a pointer button or key is held; else the time to the next timed wake-up,
    // or a negative number when only input can change anything. A window loop rests on events meanwhile.
    double SecondsUntilNeeded();
    // Whether the last frame woke only for steps of motion that plays by itself (WaitAmbient): no input, no posted
    // work, no tween, no other wait. A loop at rest may rest again after it, though its picture changed.
    bool AmbientFrame() const { return ambientFrame; }

    Scene& scene() { return world; }
    SceneManager& scenes() { return sceneManager; }
    TaskScheduler& tasks() { return scheduler; }
    TweenManager& tweens() { return tweenManager; }
    Input& input() { return inputState; }
    Clock& clock() { return gameClock; }
    Platform& platformLayer() { return *platform; }
    bool fixedTimeStep() const { return fixedStep; }
    // Sets the real frame time of a windowed run before RunFrame.
    void SetFrameTime(double seconds) { wallDelta = seconds; }
    // Replaces the platform before the first frame: the app reads its command line, data directory and settings
    // into the runtime before it opens a window.
    void UsePlatform(std::unique_ptr<Platform> platformLayer) { platform = std::move(platformLayer); }

private:
    // The facades keep their state in the runtime they run in.
    friend class AppSettings;
    friend class Application;
    friend class Automation;
    friend class DataDirectory;
    friend class Debug;
    friend class Random;
    friend class Services;
    friend class Settings;

    // Steps 1 to 10 of a frame.
    void RunFrameSteps();
    void LoadNow(int index);
    // Runs the work posted for the main thread; whether there was any.
    bool DeliverPosted();
    // Writes the captures encoded by now (every one, with waitForAll), and logs those that failed.
    void WriteCaptures(bool waitForAll);
    void HandleLifecycle(const std::vector<InputEvent>& events);

    std::unique_ptr<Platform> platform;
    bool fixedStep;
    double wallDelta = 1.0 / 60.0;
    Clock gameClock;
    Input inputState;
    TaskScheduler scheduler;
    TweenManager tweenManager;
    SceneManager sceneManager;
    EventSystem eventSystem;
    Scene world;
    std::vector<InputEvent> pendingEvents;
    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;
    std::vector<std::filesystem::path> screenshots;
    bool quitRequested = false;
    bool quit = false;
    bool ambientFrame = false;
    std::unique_ptr<Debug> log;
    std::unique_ptr<Random> random;
    std::unique_ptr<Application> application;
    std::unique_ptr<DataDirectory> dataDirectory;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<AppSettings> appSettings;
    std::unique_ptr<Automation> automation;
    std::unique_ptr<Services> services;
    // MERGEFALL_FRAME_WORK is set: the longest frame's work is written as the run quits.
    bool measuresFrames;
    double longestFrameWork = 0;
    Runtime* previous = nullptr;
};

} // namespace engine
