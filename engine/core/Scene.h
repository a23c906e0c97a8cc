#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace engine {

// Owns every object that exists (those of the active scene and those that survive loads) and
// runs their callbacks for the frame steps.
class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // A new empty object; Awake runs once the outermost creation in progress has finished.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // A copy of a template standing at a world position (no rotation), optionally parented.
    GameObject& Instantiate(const Template& recipe, Vector3 position, Transform* parent = nullptr);
    // Runs a whole creation (a scene's build) so that every object exists before any Awake.
    template <class F>
    void Build(F&& build)
    {
        ++buildDepth;
        build();
        --buildDepth;
        AwakenPending();
    }

    // Destroys the object and its children at the end of this frame.
    void Destroy(GameObject& object);
    // Destroys the object and its children once delay seconds of game time have passed.
    void Destroy(GameObject& object, double delay);
    // Destroys the object and its children now.
    void DestroyImmediate(GameObject& object);
    // Keeps the object (a root) when another scene is loaded.
    void DontDestroyOnLoad(GameObject& object);
    // Lays the objects (each with everything under it; none under another) one over the other in the order
    // given, the last on top, in the places they held among themselves in the drawing order: they trade those
    // places, nothing else moves. What lies on top is drawn over and takes presses before what lies beneath;
    // within one object's tree the order stays. Their components keep their place in the frame's update order.
    void Restack(const std::vector<GameObject*>& bottomToTop);

    // Frame steps.
    void StartPending();
    void UpdateAll();
    void GUIPass();
    void DestroyDue(double now);
    void DestroyRequested();
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    // Destroys every object that does not survive scene loads.
    void Unload();
    // Destroys every object.
    void Clear();

    // Live components of type T, in creation order.
    template <class T>
    std::vector<T*> FindAll() const
    {
        std::vector<T*> found;
        for (Component* c : components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c))
                    found.push_back(t);
        return found;
    }
    // The first live component of type T whose object is active, or nullptr.
    template <class T>
    T* FindActive() const
    {
        for (Component* c : components)
            if (c->IsAlive() && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c))
                    return t;
        return nullptr;
    }
    // Live components whose class is exactly T (not one derived from it), in the order they were added: found
    // without looking at every component of the scene, as drawing does every frame.
    template <class T>
    std::vector<T*> AllOfExactly() const
    {
        std::vector<T*> found;
        auto list = byType.find(typeid(T));
        if (list != byType.end())
            for (Component* c : list->second)
                if (c->IsAlive())
                    found.push_back(static_cast<T*>(c));
        return found;
    }
    // The first live object with this name, or nullptr.
    GameObject* Find(std::string_view name) const;
    // Live objects, in creation order.
    std::vector<GameObject*> Objects() const;
    // Number of live objects.
    size_t ObjectCount() const;

private:
    friend class GameObject;
    void Register(Component& component)
    {
        components.push_back(&component);
        byType[typeid(component)].push_back(&component);
    }
    void AwakenPending();
    void DestroyTree(GameObject& object);
    void CollectTree(GameObject& object, std::vector<GameObject*>& out);
    void FreeDead();

    struct DelayedDestroy {
        std::weak_ptr<Lifetime> lifetime;
        GameObject* object;
        double due;
    };

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;
    std::unordered_map<std::type_index, std::vector<Component*>> byType;
    uint64_t created = 0;
    std::vector<GameObject*> pendingAwake;
    std::vector<GameObject*> destroyRequests;
    std::vector<DelayedDestroy> delayed;
    int buildDepth = 0;
    bool deadToFree = false;
};

} // namespace engine
