#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A thing in a scene: a name, a tag, an active flag, a transform and components.
// The scene owns it; make it with Object::Instantiate or Object::CreateGameObject.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;

    Transform& transform() { return ownTransform; }
    const Transform& transform() const { return ownTransform; }
    Scene& scene() const { return *owningScene; }

    // The object's own active flag.
    bool activeSelf() const { return active; }
    // Active itself and every parent is active: only then do its components run.
    bool activeInHierarchy() const;
    void SetActive(bool value) { active = value; }

    // Adds a component; its Awake runs at once if the object has already been created.
    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // The first component of type T, or nullptr.
    template <class T>
    T* GetComponent() const
    {
        for (auto& c : components)
            if (auto* found = dynamic_cast<T*>(c.get()))
                return found;
        return nullptr;
    }

    // The first component of type T on this object or below it, depth first.
    template <class T>
    T* GetComponentInChildren() const
    {
        if (auto* found = GetComponent<T>())
            return found;
        for (Transform* child : ownTransform.children())
            if (auto* found = child->gameObject().template GetComponentInChildren<T>())
                return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Whether the object stays when another scene is loaded.
    bool survivesSceneLoad() const { return survives; }
    // The object's place in its scene's drawing order: a later one has a larger index. Objects take it in the
    // order they are made, and trade it only when restacked (Scene::Restack).
    uint64_t CreationIndex() const { return creationIndex; }
    // Where the component stands among the object's components, counted from 0; -1 when it is not one of them.
    int IndexOf(const Component& component) const;

private:
    friend class Scene;
    friend class Object;
    void Attach(std::unique_ptr<Component> component);
    void Awaken();

    Scene* owningScene;
    Transform ownTransform;
    std::vector<std::unique_ptr<Component>> components;
    bool active = true;
    bool awake = false;
    bool survives = false;
    bool destroyPending = false;
    uint64_t creationIndex = 0;
};

} // namespace engine
