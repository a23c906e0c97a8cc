#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Template;
class Transform;

// Shared by an object and every reference to it; cleared when the object is destroyed.
struct Lifetime {
    bool alive = true;
};

// Base of everything a scene owns: it can be referred to weakly and outlives nobody.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // True until the object is destroyed.
    bool IsAlive() const { return lifetime->alive; }
    // The token that references watch.
    const std::shared_ptr<Lifetime>& LifetimeToken() const { return lifetime; }

    // A copy of a template at a world position (no rotation), optionally made a child of parent.
    static GameObject& Instantiate(const Template& recipe, Vector3 position, Transform* parent = nullptr);
    // A new empty object, optionally a child of parent.
    static GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Destroys the object and its children at the end of the frame.
    static void Destroy(GameObject& object);
    // Destroys the object and its children once delay seconds of game time have passed.
    static void Destroy(GameObject& object, double delay);
    // Destroys the object and its children now.
    static void DestroyImmediate(GameObject& object);
    // Keeps the object when another scene is loaded.
    static void DontDestroyOnLoad(GameObject& object);

protected:
    // Lets a part of an object (a transform) die together with it.
    void ShareLifetime(const std::shared_ptr<Lifetime>& token) { lifetime = token; }
    void MarkDestroyed() { lifetime->alive = false; }

private:
    std::shared_ptr<Lifetime> lifetime = std::make_shared<Lifetime>();
};

} // namespace engine
