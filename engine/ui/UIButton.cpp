#include "engine/ui/UIButton.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIButton::Click()
{
    // A listener may rebind the button; call the ones that stood when the click happened.
    auto listeners = onClick;
    for (auto& listener : listeners)
        if (listener)
            listener();
    // After the listeners, so a switch that turns sound off is silent and one that turns it on is heard.
    if (!clickSound.empty())
        Audio::Play(clickSound);
}

bool UIButton::IsClickable() const
{
    return interactable && isActiveAndEnabled() && gameObject().GetComponent<RectTransform>() != nullptr;
}

Rect UIButton::ScreenRect() const
{
    auto* rect = gameObject().GetComponent<RectTransform>();
    return rect ? rect->ScreenRect() : Rect{};
}

} // namespace engine
