/*
 * Checks who owns a press when several layers could claim it. Each case sets up what lies over the
 * board, adds a probe component to the running scene and sends one pointer-down. The probe asks
 * the router during that frame, and the test compares its answer with the owner the case names.
 */
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/ui/FullScreenOverlay.h"
#include "game/board/PressRouter.h"
#include "tests/game/ScreenTestScene.h"

namespace game::tests {
namespace {

// Asks the driver's router, in the frame of a press, whose the press is.
class OwnerProbe : public engine::Component {
public:
    // Stays empty until a press is noticed, so a test can tell no answer from a wrong one.
    std::optional<PressOwner> seen;

    void Update() override
    {
        // The second condition records a press that an overlay has taken, so the overlay cases get
        // an answer as well.
        if (engine::Input::GetMouseButtonDown(0) || engine::Input::IsTakenByOverlay())
            seen = MainControl::instance->router.Owner();
    }
};

struct PressCase {
    // GoogleTest makes it part of the test's name, so it must be unique and hold letters, digits
    // or underscores alone.
    const char* name;
    // What lies over the board before the press.
    std::function<void()> before;
    // Where the press lands: a board cell, or the centre of a button.
    const char* button;
    PressOwner owner;
};

class PressRouterTest : public GameSceneTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressRouterTest, AnswersOverlayThenPanelThenControlThenBoard)
{
    StartScene(domino);
    const PressCase& c = GetParam();
    if (c.before)
        c.before();
    // What the case has just opened gets a frame before the probe joins the scene, and the probe
    // gets one before the press.
    Frames(1);
    auto& probe = engine::Object::CreateGameObject("Probe").AddComponent<OwnerProbe>();
    Frames(1);
    engine::Vector2 at = CellPoint(3, 2);
    if (c.button) {
        engine::UIButton* button = FindButton(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        at = button->ScreenRect().Center();
    }
    Send(engine::InputEvent::Type::PointerDown, at);
    ASSERT_TRUE(probe.seen.has_value());
    EXPECT_EQ(*probe.seen, c.owner);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PressRouterTest,
    ::testing::Values(
        PressCase{"OnAnEmptyCell", nullptr, nullptr, PressOwner::board},
        PressCase{"OnAToolButton", nullptr, "PickTools1", PressOwner::control},
        PressCase{"BesideAnOpenPanel", [] { UIManager::instance->ShowStore(); }, nullptr, PressOwner::panel},
        PressCase{"OnAToolButtonWhileAPanelIsOpen", [] { UIManager::instance->ShowStore(); }, "PickTools1", PressOwner::panel},
        PressCase{"UnderAnOverlay",
                  [] { engine::Object::CreateGameObject("Overlay").AddComponent<engine::FullScreenOverlay>(); }, nullptr,
                  PressOwner::overlay},
        PressCase{"UnderAnOverlayOverAPanel",
                  [] {
                      UIManager::instance->ShowStore();
                      engine::Object::CreateGameObject("Overlay").AddComponent<engine::FullScreenOverlay>();
                  },
                  nullptr, PressOwner::overlay}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::tests
