/*
 * Keeps a run's objects and carries them from creation through the frame's callbacks to
 * destruction. New objects queue up and are awakened when the outermost creation ends; their
 * components then start and update in the order they were registered. Destroying has two halves:
 * DestroyTree runs OnDestroy and marks a tree dead at once, while FreeDead releases it later, at
 * step 7, a load or a clear, so raw pointers stay readable in between. DestroyTree needs a current
 * runtime, whose tasks it stops.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

// The runtime clears the world while it is still current, so nothing is left here that would make
// DestroyTree ask for one.
Scene::~Scene() { Clear(); }

GameObject& Scene::CreateGameObject(std::string name, Transform* parent)
{
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects.back();
    object.creationIndex = created++;
    if (parent)
        object.transform().SetParent(parent, false);
    pendingAwake.push_back(&object);
    if (buildDepth == 0)
        AwakenPending();
    return object;
}

GameObject& Scene::Instantiate(const Template& recipe, Vector3 position, Transform* parent)
{
    // Holds back Awake in the nested CreateGameObject, so the object is built, placed and parented
    // before its Awake runs. A recipe that instantiates others only deepens the count.
    ++buildDepth;
    GameObject& object = CreateGameObject(recipe.Name());
    recipe.Build(object);
    object.transform().SetPosition(position);
    if (parent)
        object.transform().SetParent(parent, true);
    --buildDepth;
    if (buildDepth == 0)
        AwakenPending();
    return object;
}

void Scene::AwakenPending()
{
    // Awake may create objects of its own; they join the end of the list.
    for (size_t i = 0; i < pendingAwake.size(); ++i)
        if (pendingAwake[i]->IsAlive())
            pendingAwake[i]->Awaken();
    pendingAwake.clear();
}

void Scene::Destroy(GameObject& object)
{
    if (!object.IsAlive() || object.destroyPending)
        return;
    // The flag keeps a second request in the same frame from queueing the object twice.
    object.destroyPending = true;
    destroyRequests.push_back(&object);
}

void Scene::Destroy(GameObject& object, double delay)
{
    if (!object.IsAlive())
        return;
    // destroyPending stays unset, so an earlier destroy can still overtake this one; the weak
    // token then tells DestroyDue that the object is gone.
    delayed.push_back({object.LifetimeToken(), &object, Runtime::Current().clock().time + delay});
}

void Scene::DestroyImmediate(GameObject& object)
{
    if (object.IsAlive())
        DestroyTree(object);
}

void Scene::DontDestroyOnLoad(GameObject& object)
{
    // Unload looks at roots only, so a child left under a parent that does not survive would go
    // with it.
    object.transform().SetParent(nullptr);
    object.survives = true;
}

void Scene::Restack(const std::vector<GameObject*>& bottomToTop)
{
    auto byIndex = [](const GameObject* a, const GameObject* b) { return a->creationIndex < b->creationIndex; };
    std::vector<GameObject*> stacked;
    for (GameObject* object : bottomToTop) {
        const size_t first = stacked.size();
        CollectTree(*object, stacked);
        std::sort(stacked.begin() + static_cast<std::ptrdiff_t>(first), stacked.end(), byIndex);
    }
    // The trees trade the indices they already hold. With B (4, 7) given below A (3, 5), the
    // sorted places are 3, 4, 5, 7: B gets 3 and 4, A gets 5 and 7.
    std::vector<uint64_t> places;
    for (const GameObject* object : stacked)
        places.push_back(object->creationIndex);
    std::sort(places.begin(), places.end());
    for (size_t i = 0; i < stacked.size(); ++i)
        stacked[i]->creationIndex = places[i];
    // The list stays in drawing order.
    std::sort(objects.begin(), objects.end(),
              [](const std::unique_ptr<GameObject>& a, const std::unique_ptr<GameObject>& b) {
                  return a->creationIndex < b->creationIndex;
              });
}

void Scene::CollectTree(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    for (Transform* child : object.transform().children())
        CollectTree(child->gameObject(), out);
}

void Scene::DestroyTree(GameObject& root)
{
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    root.transform().DetachFromParent();
    // Every OnDestroy runs before anything is marked dead, so callbacks still find the rest of the
    // tree alive. Components of an object that was never awakened get no OnDestroy.
    for (GameObject* object : tree)
        for (auto& c : object->components)
            if (c->IsAlive() && object->awake)
                c->OnDestroy();
    for (GameObject* object : tree) {
        for (auto& c : object->components)
            c->MarkDestroyed();
        object->MarkDestroyed();
    }
    // Stopping a task resumes its waiters, which may do anything; the tree is already dead.
    auto& tasks = Runtime::Current().tasks();
    for (GameObject* object : tree)
        for (auto& c : object->components)
            tasks.StopOwnedBy(c->LifetimeToken());
    deadToFree = true;
}

void Scene::StartPending()
{
    // The count is fixed first: components added by a Start wait for the next frame, and UpdateAll
    // passes over them until they have started. Indexing stays valid when such an addition regrows
    // the list.
    size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (!c->started && c->isActiveAndEnabled()) {
            c->started = true;
            c->Start();
        }
    }
}

void Scene::UpdateAll()
{
    size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c->started && c->isActiveAndEnabled())
            c->Update();
    }
}

void Scene::GUIPass()
{
    size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        if (c->started && c->isActiveAndEnabled())
            c->OnGUI();
    }
}

void Scene::ApplicationPause(bool paused)
{
    // Unlike the frame steps, this also reaches components that are disabled or not yet started.
    size_t count = components.size();
    for (size_t i = 0; i < count; ++i)
        if (components[i]->IsAlive())
            components[i]->OnApplicationPause(paused);
}

void Scene::ApplicationQuit()
{
    size_t count = components.size();
    for (size_t i = 0; i < count; ++i)
        if (components[i]->IsAlive())
            components[i]->OnApplicationQuit();
}

void Scene::DestroyDue(double now)
{
    std::vector<DelayedDestroy> due;
    auto notDue = std::partition(delayed.begin(), delayed.end(), [&](const DelayedDestroy& d) {
        // The tolerance absorbs rounding. At a fixed step, a delay of 0.1 asked at 0.2 s is due at
        // 0.30000000000000004, just past frame 18's 0.3; without it the object would go a frame
        // late.
        return !(now + 1e-6 >= d.due);
    });
    due.assign(notDue, delayed.end());
    // Due entries leave the list before any OnDestroy runs, since a callback may add delayed
    // destroys; those wait for a later call.
    delayed.erase(notDue, delayed.end());
    for (auto& d : due)
        if (!d.lifetime.expired() && d.lifetime.lock()->alive)
            DestroyTree(*d.object);
}

void Scene::DestroyRequested()
{
    // Index loop: OnDestroy may ask for more destroys.
    for (size_t i = 0; i < destroyRequests.size(); ++i)
        if (destroyRequests[i]->IsAlive())
            DestroyTree(*destroyRequests[i]);
    // Emptied before FreeDead, which would leave these pointers dangling.
    destroyRequests.clear();
    FreeDead();
}

void Scene::FreeDead()
{
    if (!deadToFree)
        return;
    deadToFree = false;
    // The component lists are pruned first, while dead components can still be asked IsAlive; the
    // objects themselves go last.
    components.erase(std::remove_if(components.begin(), components.end(), [](Component* c) { return !c->IsAlive(); }),
                     components.end());
    for (auto& [type, list] : byType)
        std::erase_if(list, [](Component* c) { return !c->IsAlive(); });
    std::erase_if(delayed, [](const DelayedDestroy& d) { return d.lifetime.expired() || !d.lifetime.lock()->alive; });
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

void Scene::Unload()
{
    // Walks a copy of the list and checks IsAlive again, as one tree's OnDestroy may destroy
    // another. Children go with their root, survivors' children included among those kept.
    for (GameObject* object : Objects())
        if (object->IsAlive() && !object->survives && !object->transform().parent())
            DestroyTree(*object);
    // A survivor asked to be destroyed late in the frame still goes at the next frame's step 7.
    std::erase_if(destroyRequests, [](GameObject* object) { return !object->IsAlive(); });
    FreeDead();
}

void Scene::Clear()
{
    for (GameObject* object : Objects())
        if (object->IsAlive() && !object->transform().parent())
            DestroyTree(*object);
    destroyRequests.clear();
    FreeDead();
}

GameObject* Scene::Find(std::string_view name) const
{
    for (auto& o : objects)
        if (o->IsAlive() && o->name == name)
            return o.get();
    return nullptr;
}

// After a Restack the order is the drawing order, bottom first, rather than strict creation order.
std::vector<GameObject*> Scene::Objects() const
{
    std::vector<GameObject*> live;
    for (auto& o : objects)
        if (o->IsAlive())
            live.push_back(o.get());
    return live;
}

size_t Scene::ObjectCount() const
{
    return static_cast<size_t>(std::count_if(objects.begin(), objects.end(), [](auto& o) { return o->IsAlive(); }));
}

} // namespace engine
