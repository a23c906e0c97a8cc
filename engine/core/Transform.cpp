/*
 * Computes world values on demand by walking up the parents, and keeps both sides of the parent
 * link in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Transform::Transform(GameObject& owner) : owner(&owner) { ShareLifetime(owner.LifetimeToken()); }

Vector3 Transform::position() const
{
    if (!parentTransform)
        return local;
    return parentTransform->position() + Vector3::Scale(local, parentTransform->lossyScale());
}

void Transform::SetPosition(Vector3 world)
{
    if (!parentTransform) {
        local = world;
        return;
    }
    Vector3 origin = parentTransform->position();
    Vector3 s = parentTransform->lossyScale();
    Vector3 d = world - origin;
    // With the parent at 10 and scale 2, world 16 gives local 3. An axis with zero scale gets 0
    // instead of a division by zero.
    local = {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

Vector3 Transform::lossyScale() const
{
    return parentTransform ? Vector3::Scale(parentTransform->lossyScale(), scale) : scale;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parentTransform)
        return;
    // Read before the link changes, since position() depends on the old parent. Only the position
    // is preserved; the local scale is left as it is.
    Vector3 world = position();
    DetachFromParent();
    parentTransform = newParent;
    if (newParent)
        newParent->childList.push_back(this);
    if (worldPositionStays)
        SetPosition(world);
}

void Transform::DetachFromParent()
{
    if (!parentTransform)
        return;
    auto& siblings = parentTransform->childList;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parentTransform = nullptr;
}

} // namespace engine
