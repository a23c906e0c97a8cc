#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

namespace game {

// A short-lived world label that pops in, stands, then drifts up while it fades, and is gone: the points and the
// chain of a merge. The labels of its object and of the objects under it fade together. It starts when it is
// added, and takes the labels there are then: add it last.
class FadingText : public engine::Component {
public:
    // Seconds it stands before fading, and the seconds of the fade.
    float hold = 0.35f;
    float fade = 0.35f;
    // How far it drifts up over its life, in world units.
    float rise = 1.2f;
    // The scale it pops from.
    float popFrom = 0.5f;

    void Awake() override;
    void Update() override;

private:
    struct Label {
        engine::Ref<engine::TextMesh> label;
        float alpha;
    };
    std::vector<Label> labels;
    float age = 0;
    float risen = 0;
};

} // namespace game
