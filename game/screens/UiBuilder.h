#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

// Small pieces the scenes build their canvases from: a rectangle placed on its parent, a picture, a text
// and a button.
namespace game::ui {

// Places GO on its parent's rectangle: ANCHOR is a point of the parent (0..1 each way), POSITION the offset
// of GO's centre from it.
engine::RectTransform& Rect(engine::GameObject& go, engine::Vector2 anchor, engine::Vector2 position,
                            engine::Vector2 size);

// A new child of PARENT placed like Rect does.
engine::GameObject& Element(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);

engine::UIImage& Image(engine::GameObject& go, const engine::SpritePtr& sprite);

// A new child of PARENT that shows TEXT.
engine::UIText& Label(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                      engine::Vector2 position, engine::Vector2 size, const std::string& text, int fontSize);

// A new child of PARENT with the button's picture that runs ON_CLICK when tapped.
engine::GameObject& Button(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, const engine::SpritePtr& sprite,
                           std::function<void()> onClick);

} // namespace game::ui
