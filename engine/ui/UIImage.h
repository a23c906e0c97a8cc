#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

// A UI picture filling its RectTransform; fillAmount shows only part of it (a clock, a bar).
class UIImage : public Component {
public:
    enum class FillMethod { None, Horizontal, Radial360 };

    SpritePtr sprite;
    Color color = Color::White();
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    // Whether a press on the image belongs to the UI (a panel's backdrop takes the press).
    bool raycastTarget = false;
};

} // namespace engine
