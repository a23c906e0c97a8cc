/*
 * Turns each request to move, scale or fade an object into a list of points from its present value
 * to the target, and hands that to the current Runtime's TweenManager. The request itself writes
 * no position, scale or alpha; that happens when the manager advances. Along holds the path
 * arithmetic, which the manager uses at each step of a move.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
void Start(GameObject& object, TweenManager::Channel channel, std::vector<Vector3> points, float duration, Ease ease,
           std::function<void()> onComplete)
{
    TweenManager::Tween t;
    t.channel = channel;
    // The manager checks this token before it follows the raw object pointer.
    t.lifetime = object.LifetimeToken();
    t.object = &object;
    t.start = Runtime::Current().clock().time;
    t.duration = duration;
    t.ease = ease;
    t.points = std::move(points);
    t.onComplete = std::move(onComplete);
    Runtime::Current().tweens().Add(std::move(t));
}
} // namespace

void Tween::MoveTo(GameObject& object, Vector3 target, float duration, Ease ease, std::function<void()> onComplete)
{
    Start(object, TweenManager::Channel::Move, {object.transform().position(), target}, duration, ease,
          std::move(onComplete));
}

void Tween::MovePath(GameObject& object, const std::vector<Vector3>& points, float duration, Ease ease,
                     std::function<void()> onComplete)
{
    // The current position leads the path, so Along has a point to return even when the caller's
    // list is empty.
    std::vector<Vector3> path{object.transform().position()};
    path.insert(path.end(), points.begin(), points.end());
    Start(object, TweenManager::Channel::Move, std::move(path), duration, ease, std::move(onComplete));
}

void Tween::ScaleTo(GameObject& object, Vector3 target, float duration, Ease ease, std::function<void()> onComplete)
{
    Start(object, TweenManager::Channel::Scale, {object.transform().localScale(), target}, duration, ease,
          std::move(onComplete));
}

void Tween::FadeTo(GameObject& object, float alpha, float duration, Ease ease, std::function<void()> onComplete)
{
    auto* sprite = object.GetComponent<SpriteRenderer>();
    // Without a sprite the fade starts from opaque, and still reaches the labels.
    float from = sprite ? sprite->color.a : 1.0f;
    Start(object, TweenManager::Channel::Fade, {{from, 0, 0}, {alpha, 0, 0}}, duration, ease, std::move(onComplete));
}

void Tween::Kill(GameObject& object) { Runtime::Current().tweens().Kill(object); }

void Tween::StopMoving(GameObject& object) { Runtime::Current().tweens().Kill(object, TweenManager::Channel::Move); }

bool Tween::IsMoving(const GameObject& object)
{
    return Runtime::Current().tweens().IsRunning(object, TweenManager::Channel::Move);
}

Vector3 Tween::Along(const std::vector<Vector3>& points, float progress)
{
    // Exactly the last point at the end, whatever the rounding in the sum of segment lengths.
    if (points.size() == 1 || progress == 1)
        return points.back();
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += Vector3::Distance(points[i - 1], points[i]);
    // Points that all coincide leave no segment to measure; going on would keep last at 0 and
    // index before the first point.
    if (total <= 0)
        return points.back();
    float remaining = progress * total;
    size_t last = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        float length = Vector3::Distance(points[i - 1], points[i]);
        // A repeated point could bring a division by zero below; skipping it also keeps last on a
        // segment that has a direction.
        if (length <= 0)
            continue;
        last = i;
        if (remaining <= length)
            return Vector3::Lerp(points[i - 1], points[i], remaining / length);
        remaining -= length;
    }
    // An overshooting ease (OutBack) runs on past the end along the last segment, then comes back.
    float length = Vector3::Distance(points[last - 1], points[last]);
    // Segments of 3 and 1 at progress 1.1: 4.4 less 3 less 1 leaves 0.4, so the factor is 1.4.
    return Vector3::Lerp(points[last - 1], points[last], 1 + remaining / length);
}

} // namespace engine
