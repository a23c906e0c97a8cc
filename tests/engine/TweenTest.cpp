/*
 * Steps tweens frame by frame and checks the values they leave on an object, how often their
 * callbacks run, and how many tweens the runtime still holds. The arithmetic rests on 60 frames a
 * second, so 0.5 seconds is 30 frames. Where a tween starts matters: one started between frames
 * makes its first step in the next frame, while one started through Post begins inside a frame and
 * makes its first step in the frame after. A Frames call added or removed before a check therefore
 * shifts the expected numbers.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "tests/engine/CoreProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using tests::Probe;

class TweenTest : public tests::EngineTest {
protected:
    // The default start is deliberately not round: 0.1 and 0.7 have no exact float form, so start
    // + (target - start) may miss the target by a rounding error. The exact comparisons then hold
    // only if the last step yields the target itself. The sprite gives fades a colour to work on.
    GameObject& Piece(Vector3 at = {0.1f, 0.7f, 0})
    {
        GameObject& piece = Object::CreateGameObject("piece");
        piece.transform().SetPosition(at);
        piece.AddComponent<SpriteRenderer>();
        return piece;
    }
};

// Compares without tolerance, one frame before the end and at the end, so a tween that finishes a
// frame early or late fails, as does one that stops a rounding error short.
TEST_F(TweenTest, EachTweenLandsExactlyOnItsTargetInTheFrameItsDurationEnds)
{
    struct Case {
        const char* what;
        std::function<void(GameObject&, std::function<void()>)> start;
        // Duration times 60: 0.25 seconds is 15 frames, 0.4 seconds is 24.
        int frames;
        // Brings each kind of tween to one comparable type; the fade puts its alpha in x and
        // leaves y and z at 0, in its target too.
        std::function<Vector3(GameObject&)> read;
        Vector3 target;
    };
    const auto position = [](GameObject& o) { return o.transform().position(); };
    const std::vector<Case> cases = {
        {"move", [](GameObject& o, auto done) { Tween::MoveTo(o, {1.3f, -2.9f, 0}, 0.5f, Ease::Default, done); }, 30,
         position, {1.3f, -2.9f, 0}},
        {"move linear", [](GameObject& o, auto done) { Tween::MoveTo(o, {-0.7f, 3.3f, 0}, 0.3f, Ease::Linear, done); },
         18, position, {-0.7f, 3.3f, 0}},
        {"move out-back",
         [](GameObject& o, auto done) { Tween::MoveTo(o, {2.2f, 0.7f, 0}, 0.25f, Ease::OutBack, done); }, 15, position,
         {2.2f, 0.7f, 0}},
        {"path",
         [](GameObject& o, auto done) {
             Tween::MovePath(o, {{0.35f, 1.1f, 0}, {2.7f, -0.3f, 0}, {0.9f, 0.3f, 0}}, 0.3f, Ease::InOutQuad, done);
         },
         18, position, {0.9f, 0.3f, 0}},
        {"scale", [](GameObject& o, auto done) { Tween::ScaleTo(o, {0.35f, 1.7f, 1}, 0.25f, Ease::Default, done); }, 15,
         [](GameObject& o) { return o.transform().localScale(); }, {0.35f, 1.7f, 1}},
        {"fade", [](GameObject& o, auto done) { Tween::FadeTo(o, 0.3f, 0.4f, Ease::Linear, done); }, 24,
         [](GameObject& o) { return Vector3{o.GetComponent<SpriteRenderer>()->color.a, 0, 0}; }, {0.3f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A runtime for each case, made before the piece so that the piece and its tween belong to
        // it and the count at the end covers this case alone.
        Runtime own;
        GameObject& piece = Piece();
        int completions = 0;
        Frames(4);
        // The tween starts within the first of the coming frames, which does not move it. For
        // "move" that makes 1 + 30 frames: after 30 it is one step short, after 31 it is there.
        own.Post([&] { c.start(piece, [&] { ++completions; }); });
        Frames(c.frames);
        EXPECT_NE(c.read(piece), c.target);
        EXPECT_EQ(completions, 0);
        Frames(1);
        EXPECT_EQ(c.read(piece), c.target);
        EXPECT_EQ(completions, 1);
        // Ten frames more show that a finished tween neither moves the object on nor calls back a
        // second time, and that the runtime has let go of it.
        Frames(10);
        EXPECT_EQ(c.read(piece), c.target);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(own.tweens().Count(), 0u);
    }
}

// Labels sit on the faded object, on its child and on its grandchild; a fourth, on an unrelated
// object, must keep its alpha of 1.
TEST_F(TweenTest, AFadeTakesTheLabelsOnAndUnderTheObjectAlongWithItsPicture)
{
    Runtime own;
    GameObject& piece = Piece();
    TextMesh& ownLabel = piece.AddComponent<TextMesh>();
    GameObject& number = Object::CreateGameObject("number", &piece.transform());
    TextMesh& label = number.AddComponent<TextMesh>();
    GameObject& deeper = Object::CreateGameObject("deeper", &number.transform());
    TextMesh& deepest = deeper.AddComponent<TextMesh>();
    GameObject& other = Object::CreateGameObject("other");
    TextMesh& elsewhere = other.AddComponent<TextMesh>();
    Frames(1);
    own.Post([&] { Tween::FadeTo(piece, 0.2f, 0.4f, Ease::Linear); });
    // One frame to start and 12 of the 24 steps: linear from 1 to 0.2, the alpha is then near 0.6.
    // The labels are compared with the sprite's alpha rather than with a number, since all of them
    // must carry the same value in every frame.
    Frames(13);
    const float halfway = piece.GetComponent<SpriteRenderer>()->color.a;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 1.0f);
    for (const TextMesh* faded : {&ownLabel, &label, &deepest})
        EXPECT_EQ(faded->color.a, halfway);
    Frames(12);
    for (const TextMesh* faded : {&ownLabel, &label, &deepest})
        EXPECT_EQ(faded->color.a, 0.2f);
    EXPECT_EQ(elsewhere.color.a, 1.0f);
}

// The ends are compared exactly because a tween starts and lands on them; values in between get a
// tolerance for float rounding.
TEST_F(TweenTest, EaseCurvesStartAtZeroEndAtOneAndOutBackOvershoots)
{
    struct Case {
        Ease ease;
        // The curve's value at half time, for example 1 - 0.5 * 0.5 = 0.75 for OutQuad. For
        // OutBack it is already past 1.
        float half;
    };
    const std::vector<Case> cases = {
        {Ease::Default, 0.75f}, {Ease::Linear, 0.5f}, {Ease::OutQuad, 0.75f}, {Ease::InOutQuad, 0.5f},
        {Ease::OutBack, 1.0876975f}, {Ease::Accelerate, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(Evaluate(c.ease, 0), 0);
        EXPECT_EQ(Evaluate(c.ease, 1), 1);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-6);
    }
    // At half time InOutQuad equals Linear, so a second point tells them apart: 2 * 0.25 * 0.25 =
    // 0.125, where Linear would give 0.25.
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6);

    GameObject& piece = Piece({0, 0, 0});
    Tween::MoveTo(piece, {1, 0, 0}, 0.5f, Ease::OutBack);
    // Keeps the largest x seen after any frame, since the overshoot is gone by the end: the piece
    // passes 1.05 on the way and still rests at exactly 1 after 30 frames.
    float furthest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        furthest = std::max(furthest, piece.transform().position().x);
    }
    EXPECT_GT(furthest, 1.05f);
    EXPECT_EQ(piece.transform().position().x, 1);
}

// Time is shared out by length, not by number of points. The legs are 1 and 3 units long, so the
// corner comes at frame 12; an equal share for each leg would put it at frame 24.
TEST_F(TweenTest, APathIsWalkedAtAnEvenSpeedAlongStraightSegments)
{
    GameObject& piece = Piece({0, 0, 0});
    // Four units in 48 frames: one unit every 12 frames, corner included.
    Tween::MovePath(piece, {{1, 0, 0}, {1, 3, 0}}, 0.8f, Ease::Linear);
    const std::vector<std::pair<int, Vector3>> expected = {
        {6, {0.5f, 0, 0}}, {12, {1, 0, 0}}, {24, {1, 1, 0}}, {36, {1, 2, 0}}, {42, {1, 2.5f, 0}}, {48, {1, 3, 0}},
    };
    for (const auto& [frame, at] : expected) {
        // Frames takes a number of steps, so the absolute frame is turned into the distance from
        // the current one. This needs the path to start at frame 0: no frame may run before
        // MovePath.
        Frames(static_cast<int>(frame - Time::frameCount()));
        SCOPED_TRACE("frame " + std::to_string(frame));
        Vector3 p = piece.transform().position();
        EXPECT_NEAR(p.x, at.x, 1e-5);
        EXPECT_NEAR(p.y, at.y, 1e-5);
    }
}

TEST_F(TweenTest, ANewMovementReplacesTheRunningOneAndOtherKindsCarryOn)
{
    GameObject& piece = Piece({0, 0, 0});
    float furthestX = 0;
    // Records x during the run, because the final position alone would not show that the old
    // movement had carried on for a while.
    piece.AddComponent<Probe>().onUpdate = [&] { furthestX = std::max(furthestX, piece.transform().position().x); };
    int oldDone = 0;
    int newDone = 0;
    int scaleDone = 0;
    Tween::MoveTo(piece, {10, 0, 0}, 1, Ease::Linear, [&] { ++oldDone; });
    Tween::ScaleTo(piece, {2, 2, 1}, 0.5f, Ease::Linear, [&] { ++scaleDone; });
    // Ten of 60 linear steps towards 10 bring x to about 1.67. The new movement leads from there
    // back to 0, so x stays below 2 unless the old one is still running.
    Frames(10);
    EXPECT_TRUE(Tween::IsMoving(piece));
    Tween::MoveTo(piece, {0, 5, 0}, 0.5f, Ease::Linear, [&] { ++newDone; });
    // Longer than the 50 frames the replaced movement had left, so its callback would have run by
    // now had it survived. The scale, of another kind, completes normally.
    Frames(90);
    EXPECT_EQ(oldDone, 0);
    EXPECT_EQ(newDone, 1);
    EXPECT_EQ(scaleDone, 1);
    EXPECT_LT(furthestX, 2);
    EXPECT_EQ(piece.transform().position(), (Vector3{0, 5, 0}));
    EXPECT_EQ(piece.transform().localScale(), (Vector3{2, 2, 1}));
    EXPECT_FALSE(Tween::IsMoving(piece));
}

// All three ways of stopping must drop the tweens without running their callbacks, also when the
// object is gone before their time is up.
TEST_F(TweenTest, ATweenStopsWithItsObjectOrWhenKilled)
{
    enum class How { Kill, Destroy, DestroyImmediate };
    for (How how : {How::Kill, How::Destroy, How::DestroyImmediate}) {
        SCOPED_TRACE(static_cast<int>(how));
        Runtime own;
        GameObject& piece = Piece({0, 0, 0});
        int completions = 0;
        Tween::MoveTo(piece, {6, 0, 0}, 0.5f, Ease::Linear, [&] { ++completions; });
        Tween::FadeTo(piece, 0, 0.5f, Ease::Linear, [&] { ++completions; });
        // Half of the 30 steps, so x is at 3 of 6 and alpha at 0.5. The 30 frames after the stop
        // would be more than enough to finish both tweens.
        Frames(15);
        if (how == How::Kill)
            Tween::Kill(piece);
        else if (how == How::Destroy)
            Object::Destroy(piece);
        else
            Object::DestroyImmediate(piece);
        Frames(30);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(own.tweens().Count(), 0u);
        // Kill leaves the values where they were instead of jumping to the target. Only here may
        // the piece be read: after the other two it no longer exists.
        if (how == How::Kill) {
            EXPECT_NEAR(piece.transform().position().x, 3, 1e-5);
            EXPECT_NEAR(piece.GetComponent<SpriteRenderer>()->color.a, 0.5f, 1e-5);
        }
    }
}

} // namespace
} // namespace engine
