/*
 * Works out a UI element's rectangle afresh on each call, recursing through parents that have a
 * RectTransform up to the screen's safe area.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {

Rect RectTransform::ScreenRect() const
{
    // The screen's own elements keep clear of notches and home indicators.
    Rect parentRect = Screen::safeArea();
    Vector3 parentScale{1, 1, 1};
    if (Transform* parent = transform().parent()) {
        if (auto* parentRectTransform = parent->gameObject().GetComponent<RectTransform>()) {
            parentRect = parentRectTransform->ScreenRect();
            parentScale = parent->lossyScale();
        }
    }
    Vector3 scale = transform().lossyScale();
    Vector2 anchorPoint{parentRect.x + anchor.x * parentRect.width, parentRect.y + anchor.y * parentRect.height};
    // The offset takes the parent's scale only, so scaling the element itself doesn't move its
    // pivot point.
    Vector2 pivotPoint{anchorPoint.x + anchoredPosition.x * parentScale.x, anchorPoint.y + anchoredPosition.y * parentScale.y};
    float w = size.x * scale.x;
    float h = size.y * scale.y;
    // With size 100, scale 2 and pivot 0.5, w is 200 and x starts 100 left of the pivot point.
    return {pivotPoint.x - pivot.x * w, pivotPoint.y - pivot.y * h, w, h};
}

} // namespace engine
