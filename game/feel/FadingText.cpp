/*
 * Pops a tree of labels in, then drifts and fades it by one shared age until it destroys its own
 * object.
 */
#include "game/feel/FadingText.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {
constexpr float popSeconds = 0.15f;
}

void FadingText::Awake()
{
    std::function<void(engine::Transform&)> gather = [&](engine::Transform& transform) {
        // The starting alpha is kept so that a half-clear shadow fades in proportion.
        if (auto* label = transform.gameObject().GetComponent<engine::TextMesh>())
            labels.push_back({label, label->color.a});
        for (engine::Transform* child : transform.children())
            gather(*child);
    };
    gather(transform());
    const engine::Vector3 full = transform().localScale();
    transform().SetLocalScale(full * popFrom);
    engine::Tween::ScaleTo(gameObject(), full, popSeconds, engine::Ease::OutBack);
}

void FadingText::Update()
{
    age += engine::Time::deltaTime();
    const float along = std::clamp(age / (hold + fade), 0.0f, 1.0f);
    // Moves only by the change since the last frame. The drift spans hold and fade together: with
    // the defaults, age 0.35 of 0.7 stands at 0.6 of 1.2.
    transform().Translate({0, rise * along - risen, 0});
    risen = rise * along;
    const float opacity = age <= hold ? 1.0f : std::clamp(1 - (age - hold) / fade, 0.0f, 1.0f);
    for (const Label& text : labels)
        if (text.label)
            text.label->color.a = text.alpha * opacity;
    if (opacity <= 0)
        Destroy(gameObject());
}

} // namespace game
