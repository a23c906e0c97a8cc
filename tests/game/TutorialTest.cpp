/*
 * Runs the first-run hints in real scenes and measures them in frames, at 60 a second. A saved
 * mark decides whether they play: it is written in the first frame, shared by both game scenes,
 * and overridden once by Help on the title. The tests set or clear that mark before starting a
 * scene, then step frames until a caption appears and check the gesture, arrow, panels and state
 * dump against it. Starting the scene must come last in that set-up, as the mark is read when the
 * hints begin.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/automation/Automation.h"
#include "engine/automation/StateDump.h"
#include "engine/storage/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/save/SavedKeys.h"
#include "game/automation/BoardAutomation.h"
#include "game/automation/TitleAutomation.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialGesture.h"
#include "tests/game/TitleTestScene.h"

namespace game::tests {
namespace {

using engine::Settings;

class TutorialTest : public TitleSceneTest {
protected:
    // Looks the instance up on each call, so it follows scene changes. It must not be null, so a
    // scene with hints has to be running.
    Tutorial& Hints() { return *Tutorial::instance; }
    std::string Caption() { return Hints().hintText->text; }

    // Runs frames until the condition holds; the frames it took, or -1 after limit frames.
    int FramesUntil(const std::function<bool()>& condition, int limit = 2000)
    {
        // The condition is tested before each frame, so one that already holds gives 0. The
        // default limit of 2000 frames is about 33 seconds, well over the 11 the hints last.
        for (int frames = 0; frames <= limit; ++frames) {
            if (condition())
                return frames;
            Frames(1);
        }
        return -1;
    }
    int FramesUntilCaption(const std::string& caption)
    {
        return FramesUntil([&] { return Caption() == caption; });
    }

    // Only for objects known to be in the scene, since the result of Find is dereferenced
    // unchecked.
    engine::GameObject& Part(const std::string& name) { return *Find(name); }
};

TEST_F(TutorialTest, FirstRunPlaysEachHintOnTime)
{
    for (int scene : {domino, number}) {
        SCOPED_TRACE(scene);
        // Clears the mark left by the previous pass; otherwise the second scene would close its
        // hints after one frame.
        Settings::DeleteAll();
        StartScene(scene);
        ASSERT_TRUE(Tutorial::instance);
        // One frame in, the hints are up and marked shown before any has played.
        Frames(1);
        EXPECT_TRUE(Hints().IsShown());
        EXPECT_EQ(Settings::GetInt(SavedKeys::tutrial, 0), 1);
        EXPECT_EQ(Caption(), "");
        EXPECT_EQ(Hints().Dir(), Tutorial::noGesture);

        // At 1, 3, 5 and 7 seconds (60 frames a second) the four captions come up with their gestures.
        EXPECT_EQ(FramesUntilCaption("Move Left"), 60);
        EXPECT_EQ(Hints().Dir(), 0);
        EXPECT_EQ(FramesUntilCaption("Move Right"), 120);
        EXPECT_EQ(Hints().Dir(), 1);
        EXPECT_EQ(FramesUntilCaption("Rotate"), 120);
        EXPECT_EQ(Hints().Dir(), 2);
        EXPECT_EQ(FramesUntilCaption("Drop"), 120);
        EXPECT_EQ(Hints().Dir(), 3);
        // The last one stays twice as long; at 11 seconds all is gone.
        EXPECT_EQ(FramesUntil([&] { return !Hints().IsShown(); }), 240);
        EXPECT_EQ(Hints().Dir(), Tutorial::noGesture);
        EXPECT_FALSE(Hints().hintText->gameObject().activeSelf());
    }
}

TEST_F(TutorialTest, ShownBeforeItClosesAfterOneFrame)
{
    Settings::SetInt(SavedKeys::tutrial, 1);
    StartScene(domino);
    Frames(1);
    EXPECT_FALSE(Hints().IsShown());
    // Runs past frame 61, when the first caption would have come up, to show that it stays away.
    Frames(120);
    EXPECT_EQ(Caption(), "");
}

TEST_F(TutorialTest, OneGameSceneShowingItCountsForBoth)
{
    // Either game scene writes the same saved mark, so this start is enough to close the hints in
    // the other one.
    StartScene(number);
    Frames(3);
    EXPECT_TRUE(Hints().IsShown());
    StartScene(domino);
    Frames(1);
    EXPECT_FALSE(Hints().IsShown());
}

TEST_F(TutorialTest, LeavingHalfwayDoesNotBringItBack)
{
    StartScene(domino);
    // Move Right comes up at frame 181 and Rotate at 301, so frame 240 is safely inside the second
    // hint.
    Frames(4 * 60);
    ASSERT_EQ(Caption(), "Move Right");
    StartScene(title);
    EXPECT_EQ(Settings::GetInt(SavedKeys::tutrial, 0), 1);
    StartScene(domino);
    Frames(1);
    EXPECT_FALSE(Hints().IsShown());
}

TEST_F(TutorialTest, HelpOnTheTitlePlaysItOnceMore)
{
    Settings::SetInt(SavedKeys::tutrial, 1);
    StartScene(title);
    Click("Help");
    ASSERT_EQ(ActiveScene(), domino);
    Frames(3);
    EXPECT_TRUE(Hints().IsShown());
    // A plain start reaches this caption after 61 frames, so 59 remaining means two frames of hint
    // time have passed.
    EXPECT_EQ(FramesUntilCaption("Move Left"), 59);

    // Help overrides the mark for one showing only, so an ordinary start closes the hints again.
    StartScene(domino);
    Frames(1);
    EXPECT_FALSE(Hints().IsShown());
}

TEST_F(TutorialTest, GameCarriesOnWhileItPlaysAndStepsAsideForPanels)
{
    StartScene(domino);
    // One frame for the start and 60 to the first caption.
    Frames(61);
    ASSERT_EQ(Caption(), "Move Left");
    // The hints take no presses: the screen's buttons under and around them still answer.
    EXPECT_NE(FindButton("ShowPause"), nullptr);
    Click("ShowPause");
    EXPECT_TRUE(Find("pausePanel")->activeSelf());
    // Nothing of the hints lies over the open panel, and they carry on once it closes.
    Frames(1);
    EXPECT_FALSE(Part("Hand").activeSelf());
    // Under a panel the caption and its plate are switched off as components, unlike at the end of
    // the hints, when the whole object goes inactive.
    EXPECT_FALSE(Part("hintText").GetComponent<engine::UIText>()->enabled);
    EXPECT_FALSE(Part("hintText").GetComponent<engine::UIImage>()->enabled);
    Frames(30);
    Click("Close:pausePanel");
    // The waits since the caption add up to 61 frames, short of the 120 Move Left lasts, so the
    // hand is due back whether or not the hints' time ran on under the panel.
    Frames(30);
    EXPECT_TRUE(Part("Hand").activeSelf());
    EXPECT_TRUE(Part("hintText").GetComponent<engine::UIText>()->enabled);
    EXPECT_TRUE(Hints().IsShown());
}

TEST_F(TutorialTest, GestureSwipesTheWayOfEachHint)
{
    StartScene(domino);
    Frames(1);
    EXPECT_FALSE(Part("Hand").activeSelf()) << "a gesture before the first hint";
    const auto arrows = TutorialGesture::ArrowSprites();
    // One hint's caption, the index shared by its gesture and arrow sprite, and the unit direction
    // of its swipe, with y pointing up.
    struct Case {
        const char* caption;
        int dir;
        float dx;
        float dy;
    };
    for (const Case& c : {Case{"Move Left", 0, -1, 0}, Case{"Move Right", 1, 1, 0}, Case{"Rotate", 2, 0, 1},
                          Case{"Drop", 3, 0, -1}}) {
        SCOPED_TRACE(c.caption);
        // FramesUntil gives -1 on a timeout, so any result from 0 up means the caption came.
        ASSERT_GE(FramesUntilCaption(c.caption), 0);
        Frames(1);
        EXPECT_TRUE(Part("Hand").activeSelf());
        EXPECT_EQ(Part("Arrow").GetComponent<engine::UIImage>()->sprite, arrows[static_cast<size_t>(c.dir)]);
        EXPECT_TRUE(Part("hintText").GetComponent<engine::UIImage>()->enabled) << "no plate behind the caption";
        auto& hand = *Part("Hand").GetComponent<engine::RectTransform>();
        engine::Vector2 start = hand.anchoredPosition;
        Frames(30);
        engine::Vector2 moved{hand.anchoredPosition.x - start.x, hand.anchoredPosition.y - start.y};
        // The dot product measures travel along the expected direction. For Move Left, a shift of
        // -60 in x times dx of -1 gives 60 and passes; a swipe the wrong way comes out negative.
        EXPECT_GT(moved.x * c.dx + moved.y * c.dy, 50) << "the hand does not swipe that way";
    }
    ASSERT_GE(FramesUntil([&] { return !Hints().IsShown(); }), 0);
}

TEST_F(TutorialTest, ArrowsPointEachWay)
{
    const auto arrows = TutorialGesture::ArrowSprites();
    const engine::Sprite& right = *arrows[1];
    // Left keeps the size of the right arrow, while up and down have width and height exchanged.
    ASSERT_EQ(arrows[0]->Width(), right.Width());
    ASSERT_EQ(arrows[2]->Width(), right.Height());
    ASSERT_EQ(arrows[3]->Height(), right.Width());
    // An arrow is widest across its head: find where along each axis the opaque cross-section peaks.
    auto widest = [](const engine::Sprite& sprite, bool columns) {
        int best = 0;
        int bestCount = -1;
        int lines = columns ? sprite.Width() : sprite.Height();
        int across = columns ? sprite.Height() : sprite.Width();
        for (int line = 0; line < lines; ++line) {
            int count = 0;
            for (int i = 0; i < across; ++i) {
                // When scanning columns the line is x and the inner step is y; for rows they trade
                // places.
                int x = columns ? line : i;
                int y = columns ? i : line;
                // The top byte of a pixel is its alpha, so only pixels more than about half opaque
                // count.
                if ((sprite.Pixels()[static_cast<size_t>(y * sprite.Width() + x)] >> 24) > 128)
                    ++count;
            }
            if (count > bestCount) {
                bestCount = count;
                best = line;
            }
        }
        // The peak as a share of the length: column 70 of 100 gives 0.7, a head in the right half.
        return static_cast<float>(best) / static_cast<float>(lines);
    };
    // Pixel rows run from the top.
    EXPECT_GT(widest(right, true), 0.5f) << "right";
    EXPECT_LT(widest(*arrows[0], true), 0.5f) << "left";
    // With row 0 at the top, a head pointing up peaks in the first half of the rows.
    EXPECT_LT(widest(*arrows[2], false), 0.5f) << "up";
    EXPECT_GT(widest(*arrows[3], false), 0.5f) << "down";
}

TEST_F(TutorialTest, DumpReportsTheHints)
{
    // Both sections are registered, so a null one below comes from the active scene and not from a
    // missing registration.
    RegisterBoardAutomation();
    RegisterTitleAutomation();
    StartScene(domino);
    Frames(61);
    engine::Json dump = engine::StateDump::Build(*runtime);
    const engine::Json& tutorial = dump["game"]["tutorial"];
    EXPECT_TRUE(tutorial["shown"].AsBool());
    EXPECT_EQ(tutorial["caption"].AsString(), "Move Left");
    EXPECT_EQ(tutorial["dir"].AsInt(), 0);
    EXPECT_TRUE(dump["title"].IsNull()) << "a title section outside the title";

    StartScene(title);
    // The dump is a snapshot and must be built again after the scene change.
    dump = engine::StateDump::Build(*runtime);
    EXPECT_EQ(dump["title"]["themeIndex"].AsInt(), 0);
    EXPECT_TRUE(dump["game"].IsNull());
}

} // namespace
} // namespace game::tests
