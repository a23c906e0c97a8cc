#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/ScriptDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Gui.h"
#include "tests/engine/CoreProbe.h"
#include "tests/engine/GuiTestPlatform.h"

namespace engine {
namespace {

using tests::GuiTestPlatform;
using tests::PointerEvent;
using Type = InputEvent::Type;

// GUI (100, 200, 200, 80): on the y-up screen of 1280 that is x 100..300, y 1000..1080.
constexpr Rect ButtonRect{100, 200, 200, 80};
constexpr Vector2 ButtonCentre{200, 1040};

class GuiTest : public ::testing::Test {
protected:
    GuiTest()
    {
        tests::Probe& probe = Object::CreateGameObject("gui").AddComponent<tests::Probe>();
        probe.onGUI = [this] {
            if (draw)
                draw();
        };
    }

    GuiTestPlatform& Screen() { return GuiTestPlatform::Of(runtime); }
    // Number of black pixels in the GUI rectangle [x0, x1) x [y0, y1).
    int Ink(int x0, int y0, int x1, int y1)
    {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                ink += Screen().PixelAt(x, y) != 0;
        return ink;
    }
    // The frames (counted from 1 after the first one) in which the button reported a click.
    std::vector<int> ClickFrames(const std::function<void()>& input)
    {
        std::vector<int> clicks;
        int frame = 0;
        draw = [&] {
            if (Gui::Button(ButtonRect, "Go"))
                clicks.push_back(frame);
        };
        driver.Frames(1);
        frame = 1;
        runFrame = [&] { ++frame; };
        input();
        draw = nullptr;
        return clicks;
    }
    void Send(const InputEvent& event)
    {
        if (runFrame)
            runFrame();
        driver.Send(event);
    }
    void Frame()
    {
        if (runFrame)
            runFrame();
        driver.Frames(1);
    }

    Runtime runtime{std::make_unique<GuiTestPlatform>()};
    ScriptDriver driver{runtime};
    std::function<void()> draw;
    std::function<void()> runFrame;
};

struct ClickCase {
    const char* name;
    Vector2 pressAt;
    Vector2 releaseAt;
    bool clicked;
};

TEST_F(GuiTest, ButtonClicksOnReleaseOverItAfterAPressOnIt)
{
    const ClickCase cases[] = {
        {"press and release on it", ButtonCentre, ButtonCentre, true},
        {"just inside the corners", {101, 1001}, {299, 1079}, true},
        {"released off it", ButtonCentre, {200, 500}, false},
        {"pressed off it", {200, 500}, ButtonCentre, false},
        // The rectangle's own numbers taken as y-up screen pixels: the y axis must be flipped.
        {"unflipped y", {200, 240}, {200, 240}, false},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Frame 2 presses, frame 3 releases; the click comes with the release.
        std::vector<int> clicks = ClickFrames([&] {
            Send(PointerEvent(Type::PointerDown, c.pressAt));
            Send(PointerEvent(Type::PointerUp, c.releaseAt));
            Frame();
        });
        EXPECT_EQ(clicks, c.clicked ? std::vector<int>{3} : std::vector<int>{});
    }
}

TEST_F(GuiTest, PressAndReleaseInOneFrameClickOnceInTheNextPass)
{
    std::vector<int> clicks = ClickFrames([&] {
        runtime.PushEvent(PointerEvent(Type::PointerDown, ButtonCentre));
        runtime.PushEvent(PointerEvent(Type::PointerUp, ButtonCentre));
        Frame();
        Frame();
        Frame();
    });
    EXPECT_EQ(clicks, std::vector<int>{3});
}

TEST_F(GuiTest, PressInTheVeryFirstFrameReachesTheButton)
{
    std::vector<int> clicks;
    draw = [&] {
        if (Gui::Button(ButtonRect, "Go"))
            clicks.push_back(static_cast<int>(runtime.clock().frame));
    };
    driver.Press(ButtonCentre);
    driver.Release(ButtonCentre);
    EXPECT_EQ(clicks, std::vector<int>{2});
}

// The GUI is made when a pass first asks for a control: from that pass on it draws and clicks as one asked for
// from the start.
TEST_F(GuiTest, AButtonFirstAskedForAfterPassesWithoutControlsDrawsAndClicks)
{
    driver.Frames(3);
    EXPECT_EQ(Ink(100, 200, 300, 280), 0);
    std::vector<int> clicks = ClickFrames([&] {
        EXPECT_GT(Ink(100, 200, 300, 280), 0) << "drawn in its first pass";
        Send(PointerEvent(Type::PointerDown, ButtonCentre));
        Send(PointerEvent(Type::PointerUp, ButtonCentre));
        Frame();
    });
    EXPECT_EQ(clicks, std::vector<int>{3});
}

TEST_F(GuiTest, ButtonKeepsItsClickWhenItsCaptionChanges)
{
    bool on = false;
    draw = [&] {
        if (Gui::Button(ButtonRect, on ? "Continue" : "Pause"))
            on = !on;
    };
    driver.Frames(1);
    driver.Tap(ButtonCentre);
    EXPECT_TRUE(on);
    driver.Tap(ButtonCentre);
    EXPECT_FALSE(on);
}

TEST_F(GuiTest, ControlsDrawInsideTheirTopLeftRectangles)
{
    draw = [] {
        Gui::Box({50, 60, 30, 30}, "1");
        Gui::Button({300, 100, 200, 80}, "Start");
        // Text far longer than its rectangle is cut at its edges.
        Gui::Label({100, 400, 100, 20}, "Score:123456789012345678901234567890 and much more text");
    };
    driver.Frames(1);
    EXPECT_GT(Ink(50, 60, 80, 90), 0);
    EXPECT_EQ(Ink(40, 50, 90, 60) + Ink(40, 90, 90, 100) + Ink(40, 60, 50, 90) + Ink(80, 60, 90, 90), 0)
        << "box ink outside (50, 60, 30, 30)";
    EXPECT_GT(Ink(300, 100, 500, 180), 0);
    EXPECT_EQ(Ink(290, 90, 510, 100) + Ink(290, 180, 510, 190), 0) << "button ink above or below it";
    EXPECT_GT(Ink(100, 400, 200, 420), 0);
    EXPECT_EQ(Ink(200, 395, 400, 425) + Ink(100, 420, 200, 440), 0) << "label ink past its rectangle";
}

TEST_F(GuiTest, OutsideAPassNothingIsDrawnOrClickedButTheLayoutIsStillRecorded)
{
    std::vector<Gui::Element> layout;
    Gui::RecordInto(&layout);
    bool clicked = Gui::Button(ButtonRect, "Go");
    Gui::Box({0, 0, 10, 10}, "");
    Gui::Label({0, 20, 50, 20}, "Line:0");
    Gui::RecordInto(nullptr);
    Gui::Box({0, 0, 10, 10}, "not recorded");

    EXPECT_FALSE(clicked);
    ASSERT_EQ(layout.size(), 3u);
    EXPECT_EQ(layout[0].kind, Gui::Element::Kind::Button);
    EXPECT_EQ(layout[0].text, "Go");
    EXPECT_EQ(layout[0].topLeftRect.y, 200);
    EXPECT_EQ(layout[1].kind, Gui::Element::Kind::Box);
    EXPECT_EQ(layout[2].kind, Gui::Element::Kind::Label);
    EXPECT_EQ(layout[2].text, "Line:0");
}

// A landscape window of 1600 x 900 shows the 720 x 1280 screen letterboxed in its middle, 506 pixels wide from
// x 547: the GUI is drawn there too, right edge included, and nothing lands on the bars.
TEST(GuiWindowTest, InAWideWindowTheGuiStandsInTheLetterboxedScreen)
{
    Runtime runtime{std::make_unique<GuiTestPlatform>(1600, 900)};
    ScriptDriver driver{runtime};
    tests::Probe& probe = Object::CreateGameObject("gui").AddComponent<tests::Probe>();
    probe.onGUI = [] {
        Gui::Box({0, 0, 100, 100}, "");
        Gui::Box({620, 1180, 100, 100}, "");
    };
    driver.Frames(1);
    auto ink = [&runtime](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += GuiTestPlatform::Of(runtime).PixelAt(x, y) != 0;
        return count;
    };
    EXPECT_EQ(ink(0, 0, 540, 900) + ink(1060, 0, 1600, 900), 0) << "GUI ink on the bars beside the screen";
    EXPECT_GT(ink(550, 3, 612, 66), 0) << "the top-left box";
    EXPECT_GT(ink(990, 834, 1050, 896), 0) << "the bottom-right box";
}

} // namespace
} // namespace engine
