/*
 * Builds UI objects in layers: Rect places an object, Element creates a child and places it, and
 * Label and Button put their components on such an element. Each returns a reference, so the
 * caller can set what the helper leaves alone, such as a colour.
 */
#include "game/screens/UiBuilder.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"

namespace game::ui {

engine::RectTransform& Rect(engine::GameObject& go, engine::Vector2 anchor, engine::Vector2 position,
                            engine::Vector2 size)
{
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.anchor = anchor;
    // An anchor of (0.5, 0.5) with position (290, 570) puts the centre 290 to the right of the
    // parent's middle and 570 above it.
    rect.anchoredPosition = position;
    rect.size = size;
    return rect;
}

engine::GameObject& Element(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size)
{
    engine::GameObject& go = engine::Object::CreateGameObject(name, &parent.transform());
    Rect(go, anchor, position, size);
    return go;
}

engine::UIImage& Image(engine::GameObject& go, const engine::SpritePtr& sprite)
{
    auto& image = go.AddComponent<engine::UIImage>();
    image.sprite = sprite;
    return image;
}

engine::UIText& Label(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                      engine::Vector2 position, engine::Vector2 size, const std::string& text, int fontSize)
{
    auto& label = Element(name, parent, anchor, position, size).AddComponent<engine::UIText>();
    label.text = text;
    label.fontSize = fontSize;
    return label;
}

engine::GameObject& Button(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, const engine::SpritePtr& sprite,
                           std::function<void()> onClick)
{
    engine::GameObject& go = Element(name, parent, anchor, position, size);
    // The picture sits on the button's own object, so a caller can fetch it from the returned
    // object to tint it.
    Image(go, sprite);
    go.AddComponent<engine::UIButton>().AddListener(std::move(onClick));
    return go;
}

} // namespace game::ui
