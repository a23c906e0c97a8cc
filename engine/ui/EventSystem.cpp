#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/FullScreenOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"

namespace engine {

namespace {
// The clickable button that owns OBJECT (the object itself or a parent), or nullptr.
UIButton* OwningButton(GameObject& object)
{
    for (Transform* t = &object.transform(); t; t = t->parent())
        if (auto* button = t->gameObject().GetComponent<UIButton>(); button && button->IsClickable())
            return button;
    return nullptr;
}

// What a press at POINT lands on: the topmost (made last) clickable button or raycast-target image there.
struct Hit {
    UIButton* button = nullptr;
    bool overUI = false;
};

Hit HitAt(Scene& scene, Vector2 point)
{
    auto objects = scene.Objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject& object = **it;
        if (auto* button = object.GetComponent<UIButton>(); button && button->IsClickable() && button->ScreenRect().Contains(point))
            return {button, true};
        auto* image = object.GetComponent<UIImage>();
        if (image && image->raycastTarget && image->isActiveAndEnabled())
            if (auto* rect = object.GetComponent<RectTransform>(); rect && rect->ScreenRect().Contains(point))
                return {OwningButton(object), true};
    }
    return {};
}

// The full-screen overlay on top, or nullptr when none is up. Asked every frame, so the scene's own list of
// overlays is read rather than every component searched.
FullScreenOverlay* TopOverlay(Scene& scene)
{
    FullScreenOverlay* top = nullptr;
    for (FullScreenOverlay* overlay : scene.AllOfExactly<FullScreenOverlay>())
        if (overlay->isActiveAndEnabled())
            top = overlay;
    return top;
}
} // namespace

UIButton* EventSystem::ButtonAt(Scene& scene, Vector2 point) { return HitAt(scene, point).button; }

bool EventSystem::Reaches(Scene& scene, UIButton& button)
{
    if (!button.IsClickable())
        return false;
    const Vector2 centre = button.ScreenRect().Center();
    const bool onScreen = centre.x >= 0 && centre.x <= Screen::width() && centre.y >= 0 && centre.y <= Screen::height();
    return onScreen && ButtonAt(scene, centre) == &button;
}

void EventSystem::Dispatch(Scene& scene, Input& input)
{
    Vector2 point = input.Pointer();
    if (input.ButtonDown(0)) {
        Hit hit = HitAt(scene, point);
        pressedButton = hit.button;
        if (hit.button)
            hit.button->pressed = true;
        input.SetPointerOverUI(hit.overUI);
    }
    if (input.ButtonUp(0)) {
        if (pressedButton) {
            UIButton* button = pressedButton.Get();
            button->pressed = false;
            pressedButton = nullptr;
            input.SetPointerOverUI(true);
            if (button->IsClickable() && button->ScreenRect().Contains(point))
                button->Click();
        }
    }
    // Whatever the overlay's own buttons did, the game beneath sees none of this frame's input.
    if (FullScreenOverlay* overlay = TopOverlay(scene)) {
        const bool back = input.KeyDown(Key::Escape);
        input.TakeForOverlay();
        if (back && overlay->onBack)
            overlay->onBack();
    }
}

} // namespace engine
