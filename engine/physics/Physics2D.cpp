/*
 * Finds the collider under a point by walking the scene's colliders in order and stopping at the
 * first enabled hit.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {

BoxCollider2D* Physics2D::OverlapPoint(Vector2 point)
{
    for (BoxCollider2D* collider : Runtime::Current().scene().FindAll<BoxCollider2D>())
        if (collider->isActiveAndEnabled() && collider->OverlapPoint(point))
            return collider;
    return nullptr;
}

} // namespace engine
