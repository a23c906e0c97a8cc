#include "game/feel/FadingText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace game {

namespace {
constexpr float popSeconds = 0.15f;
}

void FadingText::Start()
{
    const engine::Vector3 full = gameObject().transform().localScale();
    gameObject().transform().SetLocalScale(full * popFrom);
    engine::Tween::ScaleTo(gameObject(), full, popSeconds, engine::Ease::OutBack);
    engine::Object::Destroy(gameObject(), hold + fade);
}

void FadingText::Update()
{
    age += engine::Time::deltaTime();
    const float life = hold + fade;
    const float along = std::clamp(age / life, 0.0f, 1.0f);
    Rise(rise * along - risen);
    risen = rise * along;
    SetAlpha(age <= hold ? 1.0f : std::clamp(1 - (age - hold) / fade, 0.0f, 1.0f));
}

template <class Text>
void FadingText::Fade(engine::GameObject& object, float alpha)
{
    if (auto* text = object.GetComponent<Text>()) {
        const float full = fullAlpha.try_emplace(text, text->color.a).first->second;
        text->color.a = full * alpha;
    }
}

void FadingText::SetAlpha(float alpha)
{
    Fade<engine::TextMesh>(gameObject(), alpha);
    Fade<engine::UIText>(gameObject(), alpha);
    for (engine::Transform* child : transform().children()) {
        Fade<engine::TextMesh>(child->gameObject(), alpha);
        Fade<engine::UIText>(child->gameObject(), alpha);
    }
}

void FadingText::Rise(float amount)
{
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        rect->anchoredPosition.y += amount;
    else
        gameObject().transform().Translate({0, amount, 0});
}

} // namespace game
