#include "game/tutorial/TutorialLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/art/Art.h"
#include "game/screens/UiBuilder.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialGesture.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;

// Everything hangs from the middle of the screen.
constexpr Vector2 middle{0.5f, 0.5f};

// Heights above the middle of the screen: the caption over the board's lower rows, clear of the spawn rows
// at the top where the piece waits, and the gesture under it.
constexpr Vector2 captionAt{0, 90};
constexpr Vector2 captionSize{420, 92};
constexpr Vector2 gestureAt{0, -170};

// The caption's plate: a white rounded bar of the caption's size, for the theme to tint; painted again whenever
// its pixels are wanted, so that they are not kept once drawn.
engine::SpritePtr PlateSprite()
{
    static const engine::SpritePtr plate = [] {
        const int w = static_cast<int>(captionSize.x);
        const int h = static_cast<int>(captionSize.y);
        const float radius = captionSize.y / 2;
        return std::make_shared<engine::Sprite>("tutorialPlate", w, h, 100.0f, [radius](engine::Sprite& sprite) {
            const int width = sprite.Width();
            const int height = sprite.Height();
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // Distance outside the rounded bar, measured from pixel centres; one pixel of soft edge.
                    float px = static_cast<float>(x) + 0.5f;
                    float py = static_cast<float>(y) + 0.5f;
                    float cx = std::clamp(px, radius, static_cast<float>(width) - radius);
                    float cy = std::clamp(py, radius, static_cast<float>(height) - radius);
                    float outside = std::hypot(px - cx, py - cy) - (radius - 0.5f);
                    float coverage = std::clamp(0.5f - outside, 0.0f, 1.0f);
                    auto alpha = static_cast<uint32_t>(std::lround(coverage * 255));
                    sprite.Pixels()[static_cast<size_t>(y * width + x)] = (alpha << 24) | 0xFFFFFFu;
                }
        });
    }();
    return plate;
}

void AddGesture(GameObject& root, Tutorial& tutorial, engine::UIImage& plate, engine::UIText& caption,
                std::function<bool()> panelOpen)
{
    GameObject& go = engine::Object::CreateGameObject("Gesture", &root.transform());
    ui::Rect(go, middle, gestureAt, {0, 0});
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetInteger(Tutorial::dirParameter, Tutorial::noGesture);
    tutorial.animator = animator;

    auto& gesture = go.AddComponent<TutorialGesture>();
    gesture.animator = animator;
    gesture.panelOpen = std::move(panelOpen);
    gesture.plate = plate;
    gesture.caption = caption;
    gesture.arrows = TutorialGesture::ArrowSprites();

    GameObject& arrow = engine::Object::CreateGameObject("Arrow", &go.transform());
    const Vector2 arrowSize{static_cast<float>(Art::ArrowWidth), static_cast<float>(Art::ArrowHeight)};
    gesture.arrow = ui::Rect(arrow, middle, {}, arrowSize);
    gesture.arrowImage = ui::Image(arrow, gesture.arrows[1]);

    GameObject& hand = engine::Object::CreateGameObject("Hand", &go.transform());
    const Vector2 handSize{static_cast<float>(Art::HandSize), static_cast<float>(Art::HandSize)};
    auto& handRect = ui::Rect(hand, middle, {}, handSize);
    // The fingertip, at the top centre of the picture, follows the swipe.
    handRect.pivot = {0.5f, 1};
    gesture.hand = handRect;
    gesture.handImage = ui::Image(hand, Art::Hand());
}

} // namespace

void AddTutorial(std::function<bool()> panelOpen)
{
    GameObject& root = engine::Object::CreateGameObject("Tutorial");
    auto& tutorial = root.AddComponent<Tutorial>();

    // The caption's object carries its plate too; the plate shows only while a gesture plays.
    GameObject& caption = engine::Object::CreateGameObject("hintText", &root.transform());
    ui::Rect(caption, middle, captionAt, captionSize);
    auto& plate = ui::Image(caption, PlateSprite());
    plate.enabled = false;
    auto& text = caption.AddComponent<engine::UIText>();
    text.fontSize = 44;
    tutorial.hintText = text;

    AddGesture(root, tutorial, plate, text, std::move(panelOpen));
}

} // namespace game
