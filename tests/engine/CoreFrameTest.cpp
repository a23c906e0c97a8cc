/*
 * Pins down what happens in a frame of the Runtime, and in which order. Tests queue events or
 * posted calls, run frames, and compare the log that probe components have written with the exact
 * sequence expected; taking the log empties it, so each comparison covers only what happened since
 * the last. The static calls of Object, Application and SceneManager act on the current runtime: a
 * test that makes a second one works on that until it is destroyed, and then on the fixture's
 * again. Scene loading, quitting, pausing, key repeat and window focus are checked in the same
 * way.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TimedTask.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "tests/engine/CoreProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using tests::AppEvent;
using tests::KeyEvent;
using tests::PointerEvent;
using tests::Probe;
using Log = std::vector<std::string>;

class CoreFrameTest : public tests::EngineTest {};

// Runs as far as its first co_await inside the StartTask call, so "task.first" is logged before
// StartTask returns. The rest follows in the next frame, first after the updates and then after
// OnGUI.
TimedTask NoteSteps(Log* log)
{
    log->push_back("task.first");
    co_await NextFrame{};
    log->push_back("task.nextFrame");
    co_await EndOfFrame{};
    log->push_back("task.endOfFrame");
}

// Only OnDestroy, so the frame-order log shows when the destroy happened.
class DestroyNote : public Component {
public:
    DestroyNote(Log& sharedLog, std::string name) : log(sharedLog), label(std::move(name)) {}
    void OnDestroy() override { log.push_back(label + ".OnDestroy"); }

private:
    // Held by reference, so that these notes fall in between those of the probes in one log, which
    // must outlive the component.
    Log& log;
    std::string label;
};

TEST_F(CoreFrameTest, OneFrameRunsItsStepsInTheDesignedOrder)
{
    GameObject& actor = Object::CreateGameObject("actor");
    GameObject& delayed = Object::CreateGameObject("delayed");
    GameObject& doomed = Object::CreateGameObject("doomed");
    delayed.AddComponent<DestroyNote>(log, "delayed");
    doomed.AddComponent<DestroyNote>(log, "doomed");
    Probe& probe = actor.AddComponent<Probe>(log, "actor");
    // Everything is set going from Start, in frame 1, so that the tween and the delayed destroy,
    // each a sixtieth of a second long, both come due in frame 2.
    probe.onStart = [&] {
        probe.StartTask(NoteSteps(&log));
        Tween::MoveTo(actor, {1, 0, 0}, 1 / 60.0f, Ease::Default, [&] { log.push_back("tween.done"); });
        Object::Destroy(delayed, 1 / 60.0);
        // An object made during Start gets its Awake at once, but its Start and first Update only
        // in the next frame.
        Object::CreateGameObject("late").AddComponent<Probe>(log, "late");
    };
    // Both calls only make a request. The object goes after the tweens of the same frame, and the
    // quit waits until OnGUI and the end-of-frame tasks are done.
    probe.onUpdate = [&] {
        if (Time::frameCount() == 2) {
            Object::Destroy(doomed);
            Application::Quit();
        }
    };
    // Awake runs while the component is being added, before any frame.
    EXPECT_EQ(TakeLog(), Log{"actor.Awake"});
    Frames(1);
    EXPECT_EQ(TakeLog(), (Log{"actor.Start", "task.first", "late.Awake", "actor.Update", "actor.OnGUI"}));

    runtime.PushEvent(AppEvent(InputEvent::Type::Background));
    runtime.Post([&] { log.push_back("posted"); });
    Frames(1);
    // The order of a frame: events, posted calls, Start of new components, Update, tasks, tweens,
    // destroys, OnGUI, end-of-frame tasks and last the quit. A change to the frame loop that swaps
    // two of these steps shows up here.
    EXPECT_EQ(TakeLog(), (Log{"actor.Pause", "late.Pause", "posted", "late.Start", "actor.Update", "late.Update",
                              "task.nextFrame", "tween.done", "delayed.OnDestroy", "doomed.OnDestroy",
                              "actor.OnGUI", "late.OnGUI", "task.endOfFrame", "actor.Quit", "late.Quit"}));
    EXPECT_TRUE(runtime.HasQuit());
    // Once the app has quit, a further frame calls no component.
    Frames(1);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(CoreFrameTest, QuitReachesEveryLiveComponentBeforeAnythingIsDestroyed)
{
    // A runtime of its own, so that the test can destroy it and see the OnDestroy calls too. The
    // objects below are created in it, as it is now the current one.
    auto own = std::make_unique<Runtime>();
    Log calls;
    GameObject& first = Object::CreateGameObject("first");
    first.AddComponent<Probe>(calls, "first");
    GameObject& hidden = Object::CreateGameObject("hidden");
    // An inactive object gets no Start, Update or OnGUI, but it is still told of the quit and of
    // its destruction, in its place between the other two.
    hidden.SetActive(false);
    hidden.AddComponent<Probe>(calls, "hidden");
    Object::CreateGameObject("second").AddComponent<Probe>(calls, "second");
    // Drops what was logged during creation; only the frame and the shutdown are compared.
    calls.clear();

    own->PushEvent(AppEvent(InputEvent::Type::Quit));
    own->RunFrame();
    EXPECT_TRUE(own->HasQuit());
    // Must come before the comparison, which expects the OnDestroy calls, and while the log still
    // exists: declared after the runtime, the log would otherwise be destroyed first.
    own.reset();
    EXPECT_EQ(calls, (Log{"first.Start", "second.Start", "first.Update", "second.Update", "first.OnGUI",
                          "second.OnGUI", "first.Quit", "hidden.Quit", "second.Quit", "first.OnDestroy",
                          "hidden.OnDestroy", "second.OnDestroy"}));
}

// A platform whose app cannot end itself, as a web page's window.
class PagePlatform : public Platform {
public:
    bool CanQuitItself() const override { return false; }
};

TEST_F(CoreFrameTest, TheAppQuitsItselfOnlyWhereThePlatformAllowsButTheSystemsQuitAlwaysEndsIt)
{
    // While this runtime lives, Application::Quit goes to it. The platform refuses that request,
    // but the Quit event pushed next comes from the system and does not depend on CanQuitItself.
    auto page = std::make_unique<Runtime>(std::make_unique<PagePlatform>());
    Application::Quit();
    page->RunFrame();
    EXPECT_FALSE(page->HasQuit()) << "a page that quit would leave a dead canvas";
    page->PushEvent(AppEvent(InputEvent::Type::Quit));
    page->RunFrame();
    EXPECT_TRUE(page->HasQuit());
    // Has to go first, so that the next Application::Quit reaches the fixture's runtime, whose
    // platform lets the app end itself.
    page.reset();

    Application::Quit();
    runtime.RunFrame();
    EXPECT_TRUE(runtime.HasQuit());
}

TEST_F(CoreFrameTest, GoingToTheBackgroundAndBackPausesAndUnpausesLiveComponents)
{
    GameObject& kept = Object::CreateGameObject("kept");
    kept.AddComponent<Probe>(log, "kept");
    GameObject& gone = Object::CreateGameObject("gone");
    gone.AddComponent<Probe>(log, "gone");
    // Destroyed before the first frame, so a pause that still reached it would show in the log.
    Object::DestroyImmediate(gone);
    Frames(1);
    TakeLog();

    // Going to the background calls Pause but does not stop the frame: Update and OnGUI still run
    // in it.
    runtime.PushEvent(AppEvent(InputEvent::Type::Background));
    Frames(1);
    EXPECT_EQ(TakeLog(), (Log{"kept.Pause", "kept.Update", "kept.OnGUI"}));
    runtime.PushEvent(AppEvent(InputEvent::Type::Foreground));
    Frames(1);
    EXPECT_EQ(TakeLog(), (Log{"kept.Unpause", "kept.Update", "kept.OnGUI"}));
    EXPECT_FALSE(runtime.HasQuit());
}

// Adds a build list of two scenes, Title at index 0 and Game at index 1. A scene is filled by its
// function when it is loaded, with a single probe that logs under the scene's own object name.
class CoreSceneTest : public tests::EngineTest {
protected:
    void SetUp() override
    {
        runtime.scenes().SetBuildList({
            {"Title", [this] { Object::CreateGameObject("title").AddComponent<Probe>(log, "title"); }},
            {"Game", [this] { Object::CreateGameObject("board").AddComponent<Probe>(log, "board"); }},
        });
    }
};

TEST_F(CoreSceneTest, ALoadHappensAtTheEndOfTheFrameAndKeepsOnlyTheSurvivors)
{
    struct Case {
        const char* what;
        std::function<void()> load;
    };
    const std::vector<Case> cases = {
        {"by index", [] { SceneManager::LoadScene(1); }},
        {"by name", [] { SceneManager::LoadScene("Game"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes effect at once, without a frame, and leaves nothing of the Game scene that the
        // previous case loaded.
        runtime.StartScene(0);
        EXPECT_EQ(SceneManager::ActiveIndex(), 0);
        EXPECT_EQ(SceneManager::ActiveName(), "Title");
        // Made a child of an object that the load destroys, to show that a survivor does not go
        // down with its parent. Its own child is kept along with it, without a call of its own.
        GameObject& keeper = Object::CreateGameObject("keeper", &runtime.scene().Find("title")->transform());
        keeper.AddComponent<Probe>(log, "keeper");
        Object::CreateGameObject("keeperChild", &keeper.transform());
        Object::DontDestroyOnLoad(keeper);
        Frames(1);
        TakeLog();

        runtime.Post(c.load);
        Frames(1);
        // The load is asked for at the start of the frame, yet the old scene gets its full Update
        // and OnGUI before it is destroyed and the new one awakes.
        EXPECT_EQ(TakeLog(), (Log{"title.Update", "keeper.Update", "title.OnGUI", "keeper.OnGUI", "title.OnDestroy",
                                  "board.Awake"}));
        EXPECT_EQ(SceneManager::ActiveName(), "Game");
        EXPECT_EQ(SceneManager::ActiveIndex(), 1);
        EXPECT_EQ(runtime.scene().Find("title"), nullptr);
        ASSERT_NE(runtime.scene().Find("keeper"), nullptr);
        EXPECT_NE(runtime.scene().Find("keeperChild"), nullptr);

        Frames(1);
        // The survivor gets no second Awake or Start, and keeps its place ahead of the new scene's
        // objects.
        EXPECT_EQ(TakeLog(), (Log{"board.Start", "keeper.Update", "board.Update", "keeper.OnGUI", "board.OnGUI"}));
        // Removed by hand because it is meant to outlive scenes, so that the next case has only
        // its own keeper.
        Object::DestroyImmediate(keeper);
        TakeLog();
    }
}

TEST_F(CoreSceneTest, AnUnknownSceneIsNotLoaded)
{
    runtime.StartScene(0);
    SceneManager::LoadScene("Nowhere");
    // Valid indices are 0 and 1, so 2 is the first one past the end of the list.
    SceneManager::LoadScene(2);
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveName(), "Title");
    EXPECT_NE(runtime.scene().Find("title"), nullptr);
}

TEST_F(CoreSceneTest, ASurvivorDestroyedLateInTheFrameOfALoadIsStillDestroyed)
{
    runtime.StartScene(0);
    GameObject& keeper = Object::CreateGameObject("keeper");
    Object::DontDestroyOnLoad(keeper);
    // The plain reference cannot be used once the object is gone, while a Ref can still be tested
    // and then gives false.
    Ref<GameObject> kept = keeper;
    Probe& probe = keeper.AddComponent<Probe>();
    // OnGUI comes after the frame's destroy step, so this destroy is still pending when the load
    // happens at the end of the same frame. The second frame gives it time to be carried out.
    probe.onGUI = [&] {
        if (Time::frameCount() == 1) {
            Object::Destroy(keeper);
            SceneManager::LoadScene("Game");
        }
    };
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveName(), "Game");
    EXPECT_FALSE(kept);
}

TEST_F(CoreFrameTest, InputShowsPressesAndReleasesForOneFrameAndHeldUntilReleased)
{
    // The events are pushed before the frame and the other fields are what Input must report after
    // it: down, held and up for mouse button 0, the same three for the Left key, then the pointer.
    struct Step {
        std::vector<InputEvent> events;
        bool down, held, up;
        bool keyDown, key, keyUp;
        Vector2 pointer;
    };
    using T = InputEvent::Type;
    // Each row builds on the state left by the one before. Held is already true in the frame of
    // the press and already false in that of the release, and the pointer stays where it was last
    // seen.
    const std::vector<Step> steps = {
        {{PointerEvent(T::PointerDown, {10, 20}), KeyEvent(T::KeyDown, Key::Left)},
         true, true, false, true, true, false, {10, 20}},
        {{}, false, true, false, false, true, false, {10, 20}},
        {{PointerEvent(T::PointerMove, {30, 40})}, false, true, false, false, true, false, {30, 40}},
        {{PointerEvent(T::PointerUp, {50, 60}), KeyEvent(T::KeyUp, Key::Left)},
         false, false, true, false, false, true, {50, 60}},
        {{}, false, false, false, false, false, false, {50, 60}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        const Step& s = steps[i];
        for (const InputEvent& e : s.events)
            runtime.PushEvent(e);
        Frames(1);
        EXPECT_EQ(Input::GetMouseButtonDown(0), s.down);
        EXPECT_EQ(Input::GetMouseButton(0), s.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), s.up);
        // Button 2 and the Right key are not touched in these steps, so they show that state does
        // not leak from one button or key to another.
        EXPECT_FALSE(Input::GetMouseButton(2));
        EXPECT_EQ(Input::GetKeyDown(Key::Left), s.keyDown);
        EXPECT_EQ(Input::GetKey(Key::Left), s.key);
        EXPECT_EQ(Input::GetKeyUp(Key::Left), s.keyUp);
        EXPECT_FALSE(Input::GetKey(Key::Right));
        EXPECT_EQ(Input::mousePosition(), s.pointer);
    }
    runtime.PushEvent(PointerEvent(T::PointerDown, {1, 2}, 2));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(KeyFromName("Escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("Q"), Key::Q);
    // Key names are matched with their case, so a small q names no key.
    EXPECT_EQ(KeyFromName("q"), std::nullopt);
}

// A held key types again after the repeat delay, then at the repeat pace, counted in the game's 60 frames a
// second: about 170 ms, then every 50 ms. A tap repeats nothing.
TEST_F(CoreFrameTest, AHeldKeyRepeatsAfterItsDelayThenAtItsPace)
{
    using T = InputEvent::Type;
    runtime.PushEvent(KeyEvent(T::KeyDown, Key::Right));
    std::vector<int> repeats;
    for (int frame = 0; frame < 24; ++frame) {
        Frames(1);
        if (Input::GetKeyRepeat(Key::Right))
            repeats.push_back(frame);
        EXPECT_FALSE(Input::GetKeyRepeat(Key::Left));
    }
    // The press itself counts, at frame 0. 170 ms is 10.2 frames, so the first repeat falls on
    // frame 11, and 50 ms is 3 frames, which gives 14, 17, 20 and 23.
    EXPECT_EQ(repeats, (std::vector<int>{0, 11, 14, 17, 20, 23}));
    runtime.PushEvent(KeyEvent(T::KeyUp, Key::Right));
    Frames(1);
    // Longer than the delay of 11 frames, so a count still running after the release would show.
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        EXPECT_FALSE(Input::GetKeyRepeat(Key::Right)) << "released, frame " << frame;
    }
    runtime.PushEvent(KeyEvent(T::KeyDown, Key::Right));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyRepeat(Key::Right)) << "a new press counts at once";
}

// While the window is behind another, what the pointer does is dropped, a press held when it went counts as
// released, and keys still come (the focused window gets them).
TEST_F(CoreFrameTest, PointerInputWhileTheWindowHasNoFocusIsDropped)
{
    using T = InputEvent::Type;
    runtime.PushEvent(PointerEvent(T::PointerDown, {10, 20}));
    Frames(1);
    runtime.PushEvent(PointerEvent(T::FocusLost, {}));
    // The button was held from the frame before and no release was sent, so losing the focus alone
    // must end the press.
    Frames(1);
    EXPECT_TRUE(Input::LostFocus());
    EXPECT_FALSE(Input::HasFocus());
    EXPECT_FALSE(Input::GetMouseButton(0));
    runtime.PushEvent(PointerEvent(T::PointerDown, {100, 200}));
    runtime.PushEvent(PointerEvent(T::PointerMove, {110, 210}));
    Frames(1);
    EXPECT_FALSE(Input::LostFocus()) << "only in the frame it went";
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Still the position from before the focus went; neither the press at (100, 200) nor the move
    // has changed it.
    EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));
    // All three arrive in one frame and are judged in order: the release comes before the focus
    // returns and is dropped, the press after it counts. Judging by the focus at the end of the
    // frame would let the release through.
    runtime.PushEvent(PointerEvent(T::PointerUp, {110, 210}));
    runtime.PushEvent(PointerEvent(T::FocusGained, {}));
    runtime.PushEvent(PointerEvent(T::PointerDown, {300, 400}));
    Frames(1);
    EXPECT_TRUE(Input::HasFocus());
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "the release came while away";
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the press after the return counts";
    EXPECT_EQ(Input::mousePosition(), (Vector2{300, 400}));
}

} // namespace
} // namespace engine
