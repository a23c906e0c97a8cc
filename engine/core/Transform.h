#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Where an object stands: a position and scale relative to its parent, and its children.
// There is no rotation; the world position is the parent's world position plus the local
// position scaled by the parent's world scale.
class Transform : public Object {
public:
    explicit Transform(GameObject& owner);

    GameObject& gameObject() const { return *owner; }

    // World position.
    Vector3 position() const;
    void SetPosition(Vector3 world);
    // Moves the object by an offset in world units.
    void Translate(Vector3 offset) { SetPosition(position() + offset); }

    Vector3 localPosition() const { return local; }
    void SetLocalPosition(Vector3 value) { local = value; }
    Vector3 localScale() const { return scale; }
    void SetLocalScale(Vector3 value) { scale = value; }
    // Product of the local scales from the root down to this object.
    Vector3 lossyScale() const;

    Transform* parent() const { return parentTransform; }
    // Makes this a child of newParent (or a root for nullptr); by default the world position stays.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(childList.size()); }
    Transform* GetChild(int index) const { return childList.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return childList; }

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();

    GameObject* owner;
    Vector3 local;
    Vector3 scale{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
};

} // namespace engine
