#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

// Small pieces the scenes build their canvases from: a rectangle placed on its parent, a picture, a text,
// a button, and the panel card every panel of the game is made on.
namespace game::ui {

// Every panel is this wide on the canvas before it opens to PanelScale, so all stand the same distance in
// from the screen's sides.
constexpr float PanelWidth = 460;
constexpr float PanelScale = 1.4f;
// The panel card's art draws its inner frame line this far in from the card's sides and top, and this far up
// from its bottom (under it lie the card's lip and shadow). Everything on a panel stands inside that line.
constexpr float FrameSide = 30;
constexpr float FrameBottom = 50;
// The room kept between the frame line and what stands inside it.
constexpr float FramePadding = 12;
// The size of a panel's corner buttons (close, settings), and how far in from the card's edges their centre
// stands: in the frame's top corners, level with the title.
constexpr float CornerButtonSize = 52;
constexpr float CornerInset = FrameSide + FramePadding + CornerButtonSize / 2;
// A word caption stands under its button, its centre this far under the button's bottom edge.
constexpr float CaptionDrop = 16;
constexpr float CaptionHeight = 28;
// The centre height, above a panel's bottom edge, of its bottom row of buttons of HEIGHT with captions under
// them: the captions stand FramePadding above the frame line.
constexpr float BottomRow(float height) { return FrameBottom + FramePadding + CaptionDrop + CaptionHeight / 2 + height / 2; }
// The ink of texts on a panel's light card.
constexpr engine::Color PanelInk = engine::Color::Hex(0x2A3342);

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

// A hidden panel card of SIZE (its width PanelWidth, as a rule) in the middle of CANVAS, whose picture takes
// the presses that land on it, with TITLE in the frame's top row between the corner buttons.
engine::GameObject& PanelCard(const std::string& name, engine::GameObject& canvas, engine::Vector2 size,
                              const std::string& title, int titleSize = 36);

// Where a corner button of a panel stands, from the card's top right corner (RIGHT) or top left corner.
engine::Vector2 CornerAnchor(bool right);
engine::Vector2 CornerPosition(bool right);

} // namespace game::ui
