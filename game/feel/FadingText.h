#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// A short-lived text that pops in, stands, then drifts up while it fades, and is gone: "+N" over a merge
// (a world label) and the banners of the screen (a UI text), with the texts of its children (an outline). It
// starts when it is added.
class FadingText : public engine::Component {
public:
    // Seconds it stands before fading, and the seconds of the fade.
    float hold = 0.35f;
    float fade = 0.35f;
    // How far it drifts up over its life: world units for a world label, pixels for a UI text.
    float rise = 1.2f;
    // The scale it pops from.
    float popFrom = 0.5f;

    void Start() override;
    void Update() override;

private:
    void SetAlpha(float alpha);
    template <class Text>
    void Fade(engine::GameObject& object, float alpha);
    void Rise(float amount);

    float age = 0;
    float risen = 0;
    // Each text's own alpha, which the fade scales.
    std::map<const engine::Component*, float> fullAlpha;
};

} // namespace game
