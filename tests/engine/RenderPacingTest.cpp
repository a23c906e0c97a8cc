/*
 * Checks how the game loop may rest between frames without losing time or work. The first tests
 * give the pacer plain numbers: when it may rest, for how long, and how long the next frame then
 * counts. The idle tests step a runtime by hand, a sixtieth of a second of game time a frame, and
 * ask after each how soon the next is needed and whether it woke only for an ambient wait. The
 * last test draws headlessly and reads screenshots back, to see that a picture kept over still
 * frames is redrawn once something moves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TimedTask.h"
#include "engine/platform/FramePacer.h"
#include "engine/tween/Tween.h"
#include "tests/engine/CoreProbe.h"

namespace engine::tests {
namespace {

// Its end is ordinary work, unlike the ambient wait in Drift, so the frame in which it ends is not
// an ambient one.
TimedTask WaitFor(double seconds)
{
    co_await WaitSeconds{seconds};
}

// A slow motion that plays by itself: a step every tenth of a second, for ever.
TimedTask Drift(int& steps)
{
    // The task never ends and holds the caller's counter by reference, so the counter must outlive
    // each frame that can resume it.
    for (;;) {
        co_await WaitAmbient{0.1};
        ++steps;
    }
}

TEST(RenderPacing, TheLoopRestsOnlyOnceThePictureHasStoodStill)
{
    // The pacer counts still frames from call to call, so the order of the calls below matters.
    FramePacer pacer;
    // One still frame fewer than the limit: the call after the loop is the one that reaches it.
    for (int frame = 1; frame < FramePacer::StillFramesBeforeRest; ++frame)
        ASSERT_EQ(pacer.RestAfterFrame(-1, false), 0) << "still frame " << frame;
    EXPECT_EQ(pacer.RestAfterFrame(-1, false), FramePacer::LongestRest) << "nothing due: rest as long as allowed";
    // The first argument is the time until something is due, negative for nothing; the rest is
    // that time, cut to LongestRest, as with the 3 below.
    EXPECT_DOUBLE_EQ(pacer.RestAfterFrame(0.2, false), 0.2) << "wakes for the next timed wait";
    EXPECT_EQ(pacer.RestAfterFrame(3, false), FramePacer::LongestRest);
    EXPECT_EQ(pacer.RestAfterFrame(0, false), 0) << "something is due now";
    EXPECT_EQ(pacer.RestAfterFrame(-1, true), 0) << "the picture moved";
    // A moved picture starts the count of still frames over, so one still frame is not enough to
    // rest again.
    EXPECT_EQ(pacer.RestAfterFrame(-1, false), 0) << "and must stand still again first";
}

TEST(RenderPacing, RestedTimeCountsAsGameTimeButAStallDoesNot)
{
    EXPECT_DOUBLE_EQ(FramePacer::FrameTime(1 / 60.0, 0), 1 / 60.0);
    // Without a rest, a long gap is a stall and is cut to LongestStep.
    EXPECT_DOUBLE_EQ(FramePacer::FrameTime(2.5, 0), FramePacer::LongestStep);
    // The rest was intended, so it is added whole to the measured time: 0.004 + 0.3 = 0.304.
    EXPECT_DOUBLE_EQ(FramePacer::FrameTime(0.004, 0.3), 0.304);
    EXPECT_DOUBLE_EQ(FramePacer::FrameTime(-0.001, 0.5), 0.5) << "clock noise never runs time backwards";
}

class RenderIdleTest : public EngineTest {};

TEST_F(RenderIdleTest, TheRuntimeSaysHowLongNothingNeedsAFrame)
{
    Runtime& runtime = Runtime::Current();
    runtime.RunFrame();
    EXPECT_LT(runtime.SecondsUntilNeeded(), 0) << "an empty scene needs input to change";

    Probe& host = Object::CreateGameObject("host").AddComponent<Probe>();
    host.StartTask(WaitFor(0.7));
    runtime.RunFrame();
    // The wait began before this frame, which used up one sixtieth of a second of it.
    EXPECT_NEAR(runtime.SecondsUntilNeeded(), 0.7 - 1 / 60.0, 1e-9);

    GameObject& mover = Object::CreateGameObject("mover");
    Tween::MoveTo(mover, {1, 0, 0}, 0.2f);
    runtime.RunFrame();
    EXPECT_EQ(runtime.SecondsUntilNeeded(), 0) << "a tween runs";
    // The tween's 0.2 s take 12 frames, so 15 more surely end it. The wait has then used 17
    // frames, about 0.28 s, and some 0.42 s of it remain.
    for (int frame = 0; frame < 15; ++frame)
        runtime.RunFrame();
    EXPECT_GT(runtime.SecondsUntilNeeded(), 0.3) << "the tween has ended; the wait remains";

    InputEvent press;
    press.type = InputEvent::Type::KeyDown;
    press.key = Key::Down;
    runtime.PushEvent(press);
    EXPECT_EQ(runtime.SecondsUntilNeeded(), 0) << "an event waits for the next frame";
    runtime.RunFrame();
    // The press has been handled, yet a held key goes on needing frames until its release has been
    // handled too.
    EXPECT_EQ(runtime.SecondsUntilNeeded(), 0) << "a key is held";
    press.type = InputEvent::Type::KeyUp;
    runtime.PushEvent(press);
    runtime.RunFrame();
    EXPECT_GT(runtime.SecondsUntilNeeded(), 0);

    runtime.Post([] {});
    EXPECT_EQ(runtime.SecondsUntilNeeded(), 0) << "posted work waits";
    // With the 19 frames already run since the wait began, these make 59, about 0.98 s, well past
    // its 0.7 s.
    for (int frame = 0; frame < 40; ++frame)
        runtime.RunFrame();
    EXPECT_LT(runtime.SecondsUntilNeeded(), 0) << "the wait is over";
}

TEST_F(RenderIdleTest, AFrameThatWokeOnlyForAnAmbientStepSaysSoAndAnyOtherWorkMakesItAnOrdinaryFrame)
{
    Runtime& runtime = Runtime::Current();
    Probe& host = Object::CreateGameObject("host").AddComponent<Probe>();
    int steps = 0;
    host.StartTask(Drift(steps));
    host.StartTask(WaitFor(0.25));
    runtime.RunFrame();
    int ambientFrames = 0;
    // Game time runs to 0.5 s: the drift's five steps, each in a frame of its own; the other wait ends at 0.25 s.
    for (int frame = 1; frame < 30; ++frame) {
        const int before = steps;
        runtime.RunFrame();
        // Checked both ways: the plain wait ends in the 15th frame, between the drift's steps in
        // the 12th and 18th, and that frame must not count as ambient.
        EXPECT_EQ(runtime.AmbientFrame(), steps > before) << "frame " << frame;
        ambientFrames += runtime.AmbientFrame();
        EXPECT_GT(runtime.SecondsUntilNeeded(), 0) << "a loop at rest wakes for the next step";
    }
    EXPECT_EQ(ambientFrames, 5);

    // Frame 36 (0.6 s) has the drift's next step; an event, posted work or a tween makes it an ordinary frame.
    const std::vector<std::function<void()>> others = {
        [&] {
            InputEvent move;
            move.type = InputEvent::Type::PointerMove;
            runtime.PushEvent(move);
        },
        [&] { runtime.Post([] {}); },
        [&] { Tween::MoveTo(host.gameObject(), {1, 0, 0}, 1.0f); },
    };
    // Each round runs to the drift's next step, in frames 36, 42 and 48. The tween comes last,
    // since it lasts a second and would reach into a following round.
    for (const auto& other : others) {
        const int before = steps;
        while (steps == before) {
            // The next frame is 1/60 s away and the one after it 2/60 s, so a limit of 1.5/60
            // holds just before the frame with the step, and the other work falls into that very
            // frame.
            if (runtime.SecondsToNextWake() < 1.5 / 60)
                other();
            runtime.RunFrame();
        }
        EXPECT_FALSE(runtime.AmbientFrame());
    }
}

} // namespace
} // namespace engine::tests

#include <SDL_image.h>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/TempDir.h"

namespace engine::tests {
namespace {

// The brightness of the pixel at (x, y), y up, in a screenshot.
int BrightnessAt(const std::filesystem::path& file, int x, int y)
{
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded)
        return -1;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // Rows are stored from the top, so y is turned over. The pitch is in bytes and a pixel takes
    // four, hence the division.
    uint32_t p = static_cast<const uint32_t*>(picture->pixels)[(picture->h - 1 - y) * (picture->pitch / 4) + x];
    SDL_FreeSurface(picture);
    return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
}

TEST(RenderHeadless, AFrameThatLooksAsBeforeIsKeptAndAChangedOneIsDrawn)
{
    std::string error;
    auto platform = HeadlessPlatform::Create(error);
    ASSERT_NE(platform, nullptr) << error;
    Runtime runtime(std::move(platform));
    TempDir dir;
    GameObject& eye = runtime.scene().CreateGameObject("Main Camera");
    eye.transform().SetPosition({0, 0, -10});
    eye.AddComponent<Camera>().orthographicSize = 6.4f;
    auto sprite = std::make_shared<Sprite>("white", 50, 50, 100);
    std::fill(sprite->Pixels().begin(), sprite->Pixels().end(), 0xFFFFFFFFu);
    GameObject& block = runtime.scene().CreateGameObject("block");
    block.AddComponent<SpriteRenderer>().sprite = sprite;
    // Nothing changes after the first frames, so the screenshot must show the block even if the
    // last frame was not drawn anew.
    for (int frame = 0; frame < 5; ++frame)
        runtime.RunFrame();
    ASSERT_TRUE(runtime.SaveLastFrame(dir / "still.png"));
    EXPECT_GT(BrightnessAt(dir / "still.png", 360, 640), 250);

    // Two units to the right are 200 pixels here, from x 360 to x 560.
    block.transform().SetPosition({2, 0, 0});
    runtime.RunFrame();
    ASSERT_TRUE(runtime.SaveLastFrame(dir / "moved.png"));
    EXPECT_LT(BrightnessAt(dir / "moved.png", 360, 640), 100) << "the old place is cleared";
    EXPECT_GT(BrightnessAt(dir / "moved.png", 560, 640), 250);
}

} // namespace
} // namespace engine::tests
