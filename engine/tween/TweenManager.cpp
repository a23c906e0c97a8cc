/*
 * Keeps the running tweens in one list, at most one for an object and channel, and moves them with
 * game time. Advance turns elapsed time into linear progress; Apply eases it and writes the result
 * to the transform, or to the sprite and labels. Tweens are matched by object address, while the
 * lifetime token decides whether that object may still be touched.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {
// The object's labels and those of the objects under it fade with its picture: a block's number fades with it.
void FadeLabels(const Transform& transform, float alpha)
{
    if (auto* label = transform.gameObject().GetComponent<TextMesh>())
        label->color.a = alpha;
    for (const Transform* child : transform.children())
        FadeLabels(*child, alpha);
}

} // namespace

void TweenManager::Add(Tween tween)
{
    // The replaced tween is dropped without running its onComplete.
    std::erase_if(tweens, [&](const Tween& t) { return t.object == tween.object && t.channel == tween.channel; });
    tweens.push_back(std::move(tween));
}

void TweenManager::Advance(double now)
{
    std::erase_if(tweens, [](const Tween& t) { return !t.lifetime->alive; });
    // Gathered first and run once the list has settled, since a callback may add or kill tweens.
    std::vector<std::function<void()>> completions;
    auto finished = [&](Tween& t) {
        if (!t.lifetime->alive)
            return true;
        // A zero duration finishes at the first Advance.
        double progress = t.duration > 0 ? (now - t.start) / t.duration : 1.0;
        // Within a millionth of the end counts as finished, and progress then becomes exactly 1,
        // so a move lands on its last point.
        bool done = progress + 1e-6 >= 1.0;
        Apply(t, static_cast<float>(std::clamp(done ? 1.0 : progress, 0.0, 1.0)));
        if (done && t.onComplete)
            completions.push_back(std::move(t.onComplete));
        return done;
    };
    std::erase_if(tweens, finished);
    for (auto& complete : completions)
        complete();
}

void TweenManager::Apply(Tween& t, float progress)
{
    float eased = Evaluate(t.ease, progress);
    Transform& transform = t.object->transform();
    switch (t.channel) {
    case Channel::Move:
        transform.SetPosition(engine::Tween::Along(t.points, eased));
        break;
    case Channel::Scale:
        transform.SetLocalScale(Vector3::Lerp(t.points[0], t.points[1], eased));
        break;
    case Channel::Fade: {
        const float alpha = std::lerp(t.points[0].x, t.points[1].x, eased);
        if (auto* sprite = t.object->GetComponent<SpriteRenderer>())
            sprite->color.a = alpha;
        FadeLabels(t.object->transform(), alpha);
        break;
    }
    }
}

void TweenManager::Kill(const GameObject& object)
{
    std::erase_if(tweens, [&](const Tween& t) { return t.object == &object; });
}

void TweenManager::Kill(const GameObject& object, Channel channel)
{
    std::erase_if(tweens, [&](const Tween& t) { return t.object == &object && t.channel == channel; });
}

bool TweenManager::IsRunning(const GameObject& object, Channel channel) const
{
    // A destroyed object's tween can stay listed until the next Advance, hence the alive check.
    return std::any_of(tweens.begin(), tweens.end(), [&](const Tween& t) {
        return t.object == &object && t.channel == channel && t.lifetime->alive;
    });
}

} // namespace engine
