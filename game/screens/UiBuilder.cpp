/*
 * Builds canvas pieces in layers: Element makes a child object and has Rect place it, Label and
 * Button add their components to an Element, and PanelCard combines picture and title into a card.
 * The returned references let the caller go on adjusting the new piece.
 */
#include "game/screens/UiBuilder.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"
#include "game/art/Art.h"

namespace game::ui {

engine::RectTransform& Rect(engine::GameObject& go, engine::Vector2 anchor, engine::Vector2 position,
                            engine::Vector2 size)
{
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.anchor = anchor;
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
    Image(go, sprite);
    go.AddComponent<engine::UIButton>().AddListener(std::move(onClick));
    return go;
}

engine::GameObject& PanelCard(const std::string& name, engine::GameObject& canvas, engine::Vector2 size,
                              const std::string& title, int titleSize)
{
    engine::GameObject& panel = Element(name, canvas, {0.5f, 0.5f}, {0, 0}, size);
    // The picture is drawn at the card's own size, with fractions of a unit cut off by the casts.
    Image(panel, Art::Panel(static_cast<int>(size.x), static_cast<int>(size.y))).raycastTarget = true;
    // The title gets what the corner buttons leave free. CornerInset is 30 + 12 + 26 = 68, so a
    // card 460 wide gives 460 - 2 * (68 + 26 + 6) = 260, with a gap of 6 to the button on each
    // side.
    const float titleWidth = size.x - 2 * (CornerInset + CornerButtonSize / 2 + FramePadding / 2);
    Label("Title", panel, {0.5f, 1}, {0, -CornerInset}, {titleWidth, CornerButtonSize}, title, titleSize).color =
        PanelInk;
    panel.SetActive(false);
    return panel;
}

engine::Vector2 CornerAnchor(bool right) { return {right ? 1.0f : 0.0f, 1}; }

// Offsets run inwards from the corner, so x is -68 on the right and 68 on the left, while y is
// -68, downwards, on both. Use it with the CornerAnchor of the same side.
engine::Vector2 CornerPosition(bool right) { return {right ? -CornerInset : CornerInset, -CornerInset}; }

} // namespace game::ui
