/*
 * Checks that screen pixels convert to world points and back through the main camera, and that a
 * point query finds the right box collider. Both tests build a scene in the fixture's runtime,
 * then run a table of points against it without stepping a frame, so transform and activity
 * changes have to take effect at once.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "tests/engine/CoreProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class PhysicsCameraTest : public tests::EngineTest {
protected:
    // Takes the position in world space, set after parenting, and returns the collider so that a
    // test can adjust it further. The default box reaches half a unit to each side.
    BoxCollider2D& Box(const char* name, Vector3 at, Vector2 size = {1, 1}, Transform* parent = nullptr)
    {
        GameObject& object = Object::CreateGameObject(name, parent);
        object.transform().SetPosition(at);
        BoxCollider2D& box = object.AddComponent<BoxCollider2D>();
        box.size = size;
        return box;
    }
};

TEST_F(PhysicsCameraTest, ScreenPointsMapToTheWorldAndBackThroughTheMainCamera)
{
    // An inactive camera made first: main() has to pass over it.
    GameObject& off = Object::CreateGameObject("off");
    off.AddComponent<Camera>();
    off.SetActive(false);
    GameObject& eye = Object::CreateGameObject("eye");
    eye.transform().SetPosition({1, -2, -10});
    Camera& camera = eye.AddComponent<Camera>();
    // This is half the view height, so 12.8 units span 1280 pixels, or 100 pixels a unit.
    camera.orthographicSize = 6.4f;
    ASSERT_EQ(Camera::main(), &camera);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);

    struct Case {
        Vector2 screen;
        Vector2 world;
    };
    // The screen centre maps to the camera's position. For (0, 0) that gives 1 - 360 / 100 = -2.6
    // and -2 - 640 / 100 = -8.4.
    const std::vector<Case> cases = {
        {{360, 640}, {1, -2}},
        {{0, 0}, {-2.6f, -8.4f}},
        {{720, 1280}, {4.6f, 4.4f}},
        {{123.5f, 987.25f}, {-1.365f, 1.4725f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + ", " + std::to_string(c.screen.y));
        Vector3 world = camera.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4);
        EXPECT_NEAR(world.y, c.world.y, 1e-4);
        Vector2 back = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
}

TEST_F(PhysicsCameraTest, OverlapPointFindsOnlyTheCollidersOfActiveObjects)
{
    Box("plain", {0, 0, 0});
    BoxCollider2D& scaled = Box("scaled", {3, 0, 0}, {2, 1});
    // Scale applies to offset and size alike: the centre moves to (3, 2) and the box covers x
    // 1..5, y 1..3. The miss at (4.5, 0.5) would be a hit if the offset were left unscaled.
    scaled.offset = {0, 1};
    scaled.transform().SetLocalScale({2, 2, 1});
    Object::CreateGameObject("bare").transform().SetPosition({10, 10, 0});
    Box("hidden", {-5, 0, 0}).gameObject().SetActive(false);
    GameObject& hiddenParent = Object::CreateGameObject("hiddenParent");
    hiddenParent.SetActive(false);
    Box("underHidden", {-8, 0, 0}, {1, 1}, &hiddenParent.transform());
    Box("disabled", {-11, 0, 0}).enabled = false;
    GameObject& mover = Object::CreateGameObject("mover");
    Box("child", {1, 0, 0}, {1, 1}, &mover.transform());
    // Moved after its child was placed, so the box must follow to x 21; the table probes both the
    // new and the old place.
    mover.transform().SetPosition({20, 0, 0});
    Object::DestroyImmediate(Box("gone", {30, 0, 0}).gameObject());

    struct Case {
        Vector2 point;
        const char* expected;
    };
    // The point (-0.5, -0.5) is a corner of "plain", so the edge counts as inside.
    const std::vector<Case> cases = {
        {{0.2f, 0.3f}, "plain"},  {{-0.5f, -0.5f}, "plain"}, {{0.6f, 0}, nullptr},   {{4.9f, 2.9f}, "scaled"},
        {{1.1f, 1.1f}, "scaled"}, {{4.5f, 0.5f}, nullptr},   {{10, 10}, nullptr},    {{-5, 0}, nullptr},
        {{-8, 0}, nullptr},       {{-11, 0}, nullptr},       {{21.2f, 0}, "child"},  {{1.2f, 0}, nullptr},
        {{30, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        BoxCollider2D* hit = Physics2D::OverlapPoint(c.point);
        // A miss becomes "none" on both sides, as a std::string must not be built from a null
        // pointer.
        EXPECT_EQ(hit ? hit->gameObject().name.c_str() : "none", std::string(c.expected ? c.expected : "none"));
    }
}

} // namespace
} // namespace engine
