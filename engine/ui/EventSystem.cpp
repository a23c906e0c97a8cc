#include "engine/ui/EventSystem.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"

namespace engine {

namespace {
bool OverBlockingImage(Scene& scene, Vector2 point)
{
    for (UIImage* image : scene.FindAll<UIImage>())
        if (image->raycastTarget && image->isActiveAndEnabled())
            if (auto* rect = image->gameObject().GetComponent<RectTransform>(); rect && rect->ScreenRect().Contains(point))
                return true;
    return false;
}
} // namespace

UIButton* EventSystem::ButtonAt(Scene& scene, Vector2 point)
{
    auto buttons = scene.FindAll<UIButton>();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if ((*it)->IsClickable() && (*it)->ScreenRect().Contains(point))
            return *it;
    return nullptr;
}

void EventSystem::Dispatch(Scene& scene, Input& input)
{
    Vector2 point = input.Pointer();
    if (input.ButtonDown(0)) {
        UIButton* button = ButtonAt(scene, point);
        pressedButton = button;
        if (button)
            button->pressed = true;
        input.SetPointerOverUI(button || OverBlockingImage(scene, point));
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
}

} // namespace engine
