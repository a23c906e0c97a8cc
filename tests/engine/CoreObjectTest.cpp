/*
 * Checks object lifetime, transform parenting, template copies and destruction by building small
 * scenes and stepping a headless runtime frame by frame. Objects come from the static Object calls
 * and land in the current runtime, which therefore has to exist before them. Probes write their
 * callbacks into a log, and the tests compare that log, or transforms and references, after a
 * known number of frames. Since destruction can wait for a frame to end, the place of a check
 * relative to Frames or RunFrame is part of what it tests.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "tests/engine/CoreProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using tests::Probe;
using Log = std::vector<std::string>;

class CoreObjectTest : public tests::EngineTest {};

// A component whose field a template sets; Awake records what it saw of the finished copy.
class Counter : public Component {
public:
    int value = 0;
    // The -1 defaults differ from what the recipe below produces, so a skipped Awake shows up as a
    // mismatch.
    int valueAtAwake = -1;
    int childrenAtAwake = -1;
    Vector3 positionAtAwake{-1, -1, -1};
    void Awake() override
    {
        valueAtAwake = value;
        childrenAtAwake = transform().childCount();
        positionAtAwake = transform().position();
    }
};

TEST_F(CoreObjectTest, InactiveObjectsAndDisabledComponentsGetNoStartUpdateOrGUI)
{
    struct Case {
        const char* what;
        std::function<void(GameObject& object, Probe& probe)> silence;
        std::function<void(GameObject& object, Probe& probe)> wake;
    };
    // Each wake undoes its silence, so one probe serves both halves of a case. The parent case
    // relies on the object being created under a parent.
    const std::vector<Case> cases = {
        {"inactive object", [](GameObject& o, Probe&) { o.SetActive(false); },
         [](GameObject& o, Probe&) { o.SetActive(true); }},
        {"inactive parent",
         [](GameObject& o, Probe&) { o.transform().parent()->gameObject().SetActive(false); },
         [](GameObject& o, Probe&) { o.transform().parent()->gameObject().SetActive(true); }},
        {"disabled component", [](GameObject&, Probe& p) { p.enabled = false; },
         [](GameObject&, Probe& p) { p.enabled = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Destroying the previous case's parent logs "p.OnDestroy" after the last TakeLog; without
        // this it would lead the next case's log.
        log.clear();
        GameObject& parent = Object::CreateGameObject("parent");
        GameObject& object = Object::CreateGameObject("object", &parent.transform());
        Probe& probe = object.AddComponent<Probe>(log, "p");
        // Silenced before any frame has run, so Start is still pending and must be held back, not
        // lost: it is expected in the first frame after waking.
        c.silence(object, probe);
        EXPECT_FALSE(probe.isActiveAndEnabled());
        Frames(3);
        EXPECT_EQ(TakeLog(), Log{"p.Awake"});

        c.wake(object, probe);
        Frames(2);
        // Start comes once, then Update and OnGUI for each of the two frames.
        EXPECT_EQ(TakeLog(), (Log{"p.Start", "p.Update", "p.OnGUI", "p.Update", "p.OnGUI"}));
        Object::DestroyImmediate(parent);
    }
}

TEST_F(CoreObjectTest, ParentingKeepsTheWorldPositionAndChildrenFollowTheParent)
{
    GameObject& parent = Object::CreateGameObject("parent");
    parent.transform().SetPosition({2, 3, 0});
    parent.transform().SetLocalScale({2, 4, 1});
    GameObject& child = Object::CreateGameObject("child");
    child.transform().SetPosition({4, 7, 1});

    child.transform().SetParent(&parent.transform());
    EXPECT_EQ(child.transform().position(), (Vector3{4, 7, 1}));
    // The local position is the world offset divided by the parent's scale: (4 - 2) / 2 = 1, (7 -
    // 3) / 4 = 1 and (1 - 0) / 1 = 1.
    EXPECT_EQ(child.transform().localPosition(), (Vector3{1, 1, 1}));
    // Only the position is kept in the world; the child takes on the parent's scale.
    EXPECT_EQ(child.transform().lossyScale(), (Vector3{2, 4, 1}));
    ASSERT_EQ(parent.transform().childCount(), 1);
    EXPECT_EQ(parent.transform().GetChild(0), &child.transform());
    EXPECT_EQ(child.transform().parent(), &parent.transform());

    parent.transform().Translate({1, -1, 0});
    // The parent now stands at (3, 2, 0), so the child is at 3 + 1 * 2 = 5 and 2 + 1 * 4 = 6.
    EXPECT_EQ(child.transform().position(), (Vector3{5, 6, 1}));

    child.transform().SetParent(nullptr);
    EXPECT_EQ(child.transform().position(), (Vector3{5, 6, 1}));
    EXPECT_EQ(parent.transform().childCount(), 0);

    // Without worldPositionStays the local position is kept instead.
    child.transform().SetLocalPosition({1, 1, 0});
    // Keeping the world position would leave the child at (1, 1, 0); reading (1, 1, 0) as local
    // gives (5, 6, 0).
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_EQ(child.transform().position(), (Vector3{5, 6, 0}));

    GameObject& made = Object::CreateGameObject("made", &parent.transform());
    EXPECT_EQ(made.transform().position(), parent.transform().position());
    EXPECT_EQ(made.name, "made");
    EXPECT_TRUE(made.tag.empty());
}

TEST_F(CoreObjectTest, TemplateCopiesCarryTheTemplateValuesAndAwakeAfterTheWholeBuild)
{
    const Template recipe("Block", [](GameObject& go) {
        go.tag = "block";
        // The value is set after AddComponent returns and the label is added later still, so an
        // Awake run inside AddComponent would record 0 and no children.
        go.AddComponent<Counter>().value = 7;
        Object::CreateGameObject("label", &go.transform());
    });
    GameObject& board = Object::CreateGameObject("board");
    board.transform().SetPosition({10, 0, 0});

    // The position is a world position even with a parent: the board stands at x 10, so the local
    // x is 3 - 10 = -7.
    GameObject& first = Object::Instantiate(recipe, {3, 4, 0}, &board.transform());
    GameObject& second = Object::Instantiate(recipe, {-1, 2, 0});
    // Changed on one copy only, to show that the second keeps its own 7.
    first.GetComponent<Counter>()->value = 99;

    EXPECT_EQ(first.name, "Block");
    EXPECT_EQ(first.tag, "block");
    EXPECT_EQ(first.transform().position(), (Vector3{3, 4, 0}));
    EXPECT_EQ(first.transform().localPosition(), (Vector3{-7, 4, 0}));
    EXPECT_EQ(first.transform().parent(), &board.transform());
    EXPECT_EQ(second.transform().parent(), nullptr);
    EXPECT_EQ(second.GetComponent<Counter>()->value, 7);
    ASSERT_EQ(second.transform().childCount(), 1);
    EXPECT_EQ(second.transform().GetChild(0)->gameObject().name, "label");
    EXPECT_EQ(second.transform().GetChild(0)->position(), (Vector3{-1, 2, 0}));
    // The search includes the object itself, not just its children.
    EXPECT_EQ(second.GetComponentInChildren<Counter>(), second.GetComponent<Counter>());

    for (GameObject* copy : {&first, &second}) {
        const Counter& counter = *copy->GetComponent<Counter>();
        // Still 7 for the first copy, whose value is 99 by now, because Awake ran before that
        // change.
        EXPECT_EQ(counter.valueAtAwake, 7);
        EXPECT_EQ(counter.childrenAtAwake, 1);
        EXPECT_EQ(counter.positionAtAwake, copy->transform().position());
    }
}

TEST_F(CoreObjectTest, DestroyTakesTheChildrenAndClearsEveryReference)
{
    enum class How { Immediate, EndOfFrame, Delayed };
    struct Case {
        const char* what;
        How how;
        int framesAlive;  // whole frames the object still lives after the request in frame 1's Update
    };
    const std::vector<Case> cases = {
        {"at once", How::Immediate, 0},
        {"at the end of the frame", How::EndOfFrame, 0},
        {"after half a second", How::Delayed, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the runtime so that it outlives it: the probes keep a pointer to this
        // log, and teardown can still call OnDestroy.
        Log calls;
        // A new runtime for each case starts the frame count afresh, which the checks for frame 1
        // below depend on.
        Runtime own;
        GameObject& root = Object::CreateGameObject("root");
        GameObject& child = Object::CreateGameObject("child", &root.transform());
        Probe& rootProbe = root.AddComponent<Probe>(calls, "root");
        child.AddComponent<Probe>(calls, "child");
        // Made after the root, so its Update runs after the request in the same frame.
        Probe& watcher = Object::CreateGameObject("watcher").AddComponent<Probe>();
        Ref<GameObject> rootRef = root;
        Ref<GameObject> childRef = child;
        Ref<Probe> probeRef = rootProbe;
        Ref<Transform> childTransform = child.transform();
        bool aliveInLaterUpdate = false;
        rootProbe.onUpdate = [&] {
            // In the delayed case the root keeps updating for many frames; without this guard each
            // of them would request the destruction again.
            if (Time::frameCount() != 1)
                return;
            if (c.how == How::Immediate)
                Object::DestroyImmediate(root);
            else if (c.how == How::EndOfFrame)
                Object::Destroy(root);
            else
                Object::Destroy(root, 0.5);
        };
        watcher.onUpdate = [&] {
            if (Time::frameCount() == 1)
                aliveInLaterUpdate = static_cast<bool>(rootRef);
        };

        own.RunFrame();
        // An immediate destroy empties the reference before the watcher's Update, while the other
        // two leave it set for the rest of the frame.
        EXPECT_EQ(aliveInLaterUpdate, c.how != How::Immediate);
        // At 1/60 s a frame, half a second is 30 frames. The request falls in frame 1, so the root
        // lives through frame 30, which is 29 more, and goes in frame 31, run below.
        for (int frame = 0; frame < c.framesAlive; ++frame)
            own.RunFrame();
        EXPECT_EQ(static_cast<bool>(rootRef), c.framesAlive > 0);
        if (c.framesAlive > 0)
            own.RunFrame();

        EXPECT_FALSE(rootRef);
        EXPECT_FALSE(childRef);
        EXPECT_FALSE(probeRef);
        EXPECT_FALSE(childTransform);
        EXPECT_EQ(probeRef.Get(), nullptr);
        EXPECT_TRUE(probeRef == nullptr);
        EXPECT_EQ(own.scene().Find("child"), nullptr);
        // Only the watcher is left.
        EXPECT_EQ(own.scene().ObjectCount(), 1u);
        // Exactly one call each, the child included, although only the root was asked to go.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "root.OnDestroy"), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.OnDestroy"), 1);
    }
}

TEST_F(CoreObjectTest, DestroyingAChildDetachesItFromItsLivingParent)
{
    GameObject& parent = Object::CreateGameObject("parent");
    GameObject& first = Object::CreateGameObject("first", &parent.transform());
    Object::CreateGameObject("second", &parent.transform());
    Object::Destroy(first);
    // Destroy waits for the end of the frame, so the child still counts until Frames(1) has run.
    EXPECT_EQ(parent.transform().childCount(), 2);
    Frames(1);
    ASSERT_EQ(parent.transform().childCount(), 1);
    EXPECT_EQ(parent.transform().GetChild(0)->gameObject().name, "second");
    EXPECT_TRUE(parent.IsAlive());
}

} // namespace
} // namespace engine
