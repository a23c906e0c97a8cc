/*
 * Sends pointer presses and releases through the runtime and checks which button is clicked,
 * whether the UI claims the press, and where rectangles lie on the screen. Events are queued and
 * take effect when the next frame runs, so each tap needs its two frames before a counter is read.
 * Screen coordinates start at the bottom left with y growing upwards, on a screen 720 wide and by
 * default 1280 high; every tap position is chosen from rectangles worked out in these units. Among
 * overlapping objects the stacking order, at first the order of creation, decides who gets the
 * press.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Platform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/CoreProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using tests::PointerEvent;
using Type = InputEvent::Type;

// A headless screen of another height, as on a taller phone.
class ScreenOfHeight : public Platform {
public:
    // Replaces the height alone; the width stays that of the base platform, so expected x values
    // are the same for both heights.
    explicit ScreenOfHeight(float h) : h(h) {}
    float ScreenHeight() const override { return h; }

private:
    float h;
};

// Adds a button builder and a tap to the engine fixture; both work on the current runtime, so a
// test that makes its own must do so first.
class UiEventTest : public tests::EngineTest {
protected:
    // A 200 x 100 button centred on the screen (x 260..460, y 590..690 at 1280 high) counting its clicks.
    UIButton& Button(const char* name, int& clicks, Transform* parent = nullptr)
    {
        // With a parent, the button is centred on the parent's rectangle instead of the screen.
        GameObject& object = Object::CreateGameObject(name, parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.size = {200, 100};
        UIButton& button = object.AddComponent<UIButton>();
        // The listener keeps a reference to the caller's counter, which must outlive every tap
        // that can reach the button.
        button.AddListener([&clicks] { ++clicks; });
        return button;
    }
    // Presses in one frame and releases in the next, as a finger does.
    static bool Tap(Vector2 press, Vector2 release)
    {
        Runtime::Current().PushEvent(PointerEvent(Type::PointerDown, press));
        Frames(1);
        // Read between press and release, while the pointer is still down, so the result speaks of
        // the place pressed and not of the place released.
        bool overUI = Input::IsPointerOverUI();
        Runtime::Current().PushEvent(PointerEvent(Type::PointerUp, release));
        Frames(1);
        return overUI;
    }
};

// Press and release must both fall inside, though not on the same spot. The outside point, at x
// 470, is 10 units beyond the right edge.
TEST_F(UiEventTest, APressAndReleaseInsideAClickableButtonClicksItOnce)
{
    struct Case {
        const char* what;
        Vector2 press, release;
        bool active, interactable;
        int clicks;
        // Left empty where the case makes no demand on the pointer being over the UI.
        std::optional<bool> overUI;
    };
    const Vector2 inside{300, 600};
    const Vector2 alsoInside{450, 680};
    const Vector2 outside{470, 600};
    const std::vector<Case> cases = {
        {"inside", inside, alsoInside, true, true, 1, true},
        {"released outside", inside, outside, true, true, 0, true},
        {"pressed outside", outside, inside, true, true, 0, false},
        {"inactive", inside, inside, false, true, 0, false},
        {"not interactable", inside, inside, true, false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a runtime for each case the buttons of earlier cases would still lie at the same
        // place and could take the tap.
        Runtime own;
        int clicks = 0;
        UIButton& button = Button("button", clicks);
        button.gameObject().SetActive(c.active);
        button.interactable = c.interactable;
        bool overUI = Tap(c.press, c.release);
        // An empty expectation falls back to the value just measured, so the comparison then holds
        // whatever it is.
        EXPECT_EQ(overUI, c.overUI.value_or(overUI));
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button.pressed);
        // A click must not be delivered late or repeated in frames without input.
        Frames(3);
        EXPECT_EQ(clicks, c.clicks);
    }
}

// Both buttons cover the same rectangle, and one tap reaches just one of them. Once the upper is
// inactive it no longer blocks the lower, whose count then rises while the other stays at 1.
TEST_F(UiEventTest, TheButtonMadeLaterLiesOnTopAndTakesTheClick)
{
    int below = 0;
    int above = 0;
    Button("below", below);
    UIButton& top = Button("above", above);
    Tap({360, 640}, {360, 640});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);

    top.gameObject().SetActive(false);
    Tap({360, 640}, {360, 640});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

// A panel restacked over one made after it takes the presses there, its own children with it, and what was
// added to it late stays over its earlier children; what was made after both stays on top.
TEST_F(UiEventTest, ARestackedObjectTakesTheClickWithItsChildren)
{
    int panelClicks = 0;
    int childClicks = 0;
    int lateClicks = 0;
    int otherClicks = 0;
    UIButton& panel = Button("panel", panelClicks);
    UIButton& child = Button("child", childClicks, &panel.transform());
    // Moved up by 60, the child covers y 650 to 750. A tap at 640 thus meets the panel and "other"
    // but not the children, and one at 740 meets just the children.
    child.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, 60};
    Button("other", otherClicks);
    UIButton& late = Button("late", lateClicks, &panel.transform());
    late.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, 60};
    int topClicks = 0;
    UIButton& top = Button("top", topClicks);
    // Moved down by 100, it covers y 490 to 590, clear of the taps at 640 and 740.
    top.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, -100};

    // Before restacking, "other" wins because it was made after the panel.
    Tap({360, 640}, {360, 640});
    EXPECT_EQ(otherClicks, 1);
    GameObject& other = *panel.gameObject().scene().Find("other");
    // The list runs from bottom to top: the panel, named last, ends up over "other" and takes the
    // next tap at the same point.
    panel.gameObject().scene().Restack({&other, &panel.gameObject()});
    Tap({360, 640}, {360, 640});
    EXPECT_EQ(panelClicks, 1);
    EXPECT_EQ(otherClicks, 1);
    Tap({360, 740}, {360, 740});
    EXPECT_EQ(lateClicks, 1) << "made after the child, it stays over it";
    EXPECT_EQ(childClicks, 0);
    // Restacking renumbers without changing the order among the panel's children, which is what
    // keeps "late" over "child".
    EXPECT_LT(child.gameObject().CreationIndex(), late.gameObject().CreationIndex());
    Tap({360, 560}, {360, 560});
    EXPECT_EQ(topClicks, 1) << "made after both, it stays over the panel";
}

// An image lets presses through until raycastTarget is set. The backdrop spans y 440 to 840, so
// the last tap, at y 100, misses it even then.
TEST_F(UiEventTest, ARaycastTargetImageTakesThePressForTheUI)
{
    GameObject& backdrop = Object::CreateGameObject("backdrop");
    backdrop.AddComponent<RectTransform>().size = {720, 400};
    UIImage& image = backdrop.AddComponent<UIImage>();
    EXPECT_FALSE(Tap({100, 640}, {100, 640}));
    image.raycastTarget = true;
    EXPECT_TRUE(Tap({100, 640}, {100, 640}));
    EXPECT_FALSE(Tap({100, 100}, {100, 100}));
}

// The rectangle's corner is anchor * screen + anchoredPosition - pivot * size. For "top" y is 1280
// - 40 - 80 = 1160, and 1600 - 40 - 80 = 1480 on the taller screen: still 40 below the edge.
TEST_F(UiEventTest, AnchoredRectanglesKeepTheirDistanceToTheirEdgeOnATallerScreen)
{
    struct Case {
        const char* what;
        Vector2 anchor, pivot, anchoredPosition, size;
        Rect at1280, at1600;
    };
    const std::vector<Case> cases = {
        {"top", {0.5f, 1}, {0.5f, 1}, {0, -40}, {300, 80}, {210, 1160, 300, 80}, {210, 1480, 300, 80}},
        {"bottom left", {0, 0}, {0, 0}, {20, 30}, {100, 50}, {20, 30, 100, 50}, {20, 30, 100, 50}},
        {"top right corner", {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {660, 1220, 50, 50}, {660, 1540, 50, 50}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {200, 100}, {260, 690, 200, 100}, {260, 850, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (float height : {1280.0f, 1600.0f}) {
            // Must exist before the element is made, as the element's rectangle is measured
            // against the current runtime's screen.
            Runtime own(std::make_unique<ScreenOfHeight>(height));
            RectTransform& rect = Object::CreateGameObject("element").AddComponent<RectTransform>();
            rect.anchor = c.anchor;
            rect.pivot = c.pivot;
            rect.anchoredPosition = c.anchoredPosition;
            rect.size = c.size;
            Rect expected = height == 1280 ? c.at1280 : c.at1600;
            Rect got = rect.ScreenRect();
            EXPECT_EQ(got.x, expected.x);
            EXPECT_EQ(got.y, expected.y);
            EXPECT_EQ(got.width, expected.width);
            EXPECT_EQ(got.height, expected.height);
        }
    }
}

// Scale acts on a child's size and also on its offset from the anchor, both about the panel's
// centre.
TEST_F(UiEventTest, APanelsScaleShrinksItsChildrenAndAtZeroNothingInItCanBeClicked)
{
    GameObject& panel = Object::CreateGameObject("panel");
    panel.AddComponent<RectTransform>().size = {400, 400};
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    int clicks = 0;
    UIButton& corner = Button("corner", clicks, &panel.transform());
    RectTransform& rect = *corner.gameObject().GetComponent<RectTransform>();
    rect.anchor = {1, 1};
    // Halved to -25, this puts the button's centre at (460 - 25, 740 - 25) = (435, 715), the point
    // tapped below. With its size halved to 50 it spans 410 to 460 and 690 to 740.
    rect.anchoredPosition = {-50, -50};
    rect.size = {100, 100};

    Rect panelRect = panel.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_EQ(panelRect.x, 260);
    EXPECT_EQ(panelRect.y, 540);
    EXPECT_EQ(panelRect.width, 200);
    Rect cornerRect = rect.ScreenRect();
    EXPECT_EQ(cornerRect.x, 410);
    EXPECT_EQ(cornerRect.y, 690);
    EXPECT_EQ(cornerRect.width, 50);
    EXPECT_EQ(cornerRect.height, 50);
    Tap({435, 715}, {435, 715});
    EXPECT_EQ(clicks, 1);

    panel.transform().SetLocalScale({0, 0, 1});
    // Measured again because the earlier rectangle was a copy from before the change of scale.
    cornerRect = rect.ScreenRect();
    EXPECT_EQ(cornerRect.width, 0);
    EXPECT_EQ(cornerRect.height, 0);
    EXPECT_EQ(panel.GetComponent<RectTransform>()->ScreenRect().width, 0);
    // The one point the collapsed button still has; an empty rectangle must not count as hit even
    // there.
    Tap(cornerRect.Center(), cornerRect.Center());
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engine
