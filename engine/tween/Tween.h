#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

// Tweening of scene objects over game time. A new movement of an object replaces the one it
// is running (likewise for scale and fade); a tween stops when its object is destroyed.
class Tween {
public:
    // Moves the object's world position to target over duration seconds.
    static void MoveTo(GameObject& object, Vector3 target, float duration, Ease ease = Ease::Default,
                       std::function<void()> onComplete = {});
    // Moves the object through the points in straight segments, at an even speed along the path.
    static void MovePath(GameObject& object, const std::vector<Vector3>& points, float duration,
                         Ease ease = Ease::Default, std::function<void()> onComplete = {});
    // Scales the object's local scale to target.
    static void ScaleTo(GameObject& object, Vector3 target, float duration, Ease ease = Ease::Default,
                        std::function<void()> onComplete = {});
    // Fades the alpha of the object's sprite renderer to alpha, and with it that of the labels (3D texts) on the
    // object and the objects under it.
    static void FadeTo(GameObject& object, float alpha, float duration, Ease ease = Ease::Default,
                       std::function<void()> onComplete = {});
    // Stops the object's tweens where they stand.
    static void Kill(GameObject& object);
    // Stops only the object's movement where it stands; its scale and fade run on.
    static void StopMoving(GameObject& object);
    // Whether the object is moving under a tween.
    static bool IsMoving(const GameObject& object);
    // Where a move through POINTS stands at eased PROGRESS: at an even speed along the straight segments, the
    // last point at 1, and on past it along the last segment for an overshooting ease.
    static Vector3 Along(const std::vector<Vector3>& points, float progress);
};

} // namespace engine
