#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Places a UI element on the 720-wide canvas: an anchor point in the parent's rectangle (0..1,
// y up), an offset from it in canvas pixels, a size, and the pivot within the element.
// The object's local scale (and its parents') scales the element about its pivot.
class RectTransform : public Component {
public:
    Vector2 anchor{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // The element's rectangle in screen pixels, origin bottom-left.
    Rect ScreenRect() const;
};

} // namespace engine
