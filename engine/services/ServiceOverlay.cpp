/*
 * Builds the game objects of full-screen service screens and toasts from rectangles, images, texts
 * and buttons. A caller makes a canvas first and hands it, or a card on it, as the parent to the
 * Add functions, while a toast is built whole in one call. The one state they share is the style
 * function, which lasts until it is set again. The builders that need colours or pictures call it
 * anew, so parts of one screen built before and after a change can look different.
 */
#include "engine/services/ServiceOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/FullScreenOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <utility>

namespace engine {

namespace {
// The toast's text box of 620 by 130 leaves a margin of 20 at the sides and 10 above and below
// when the face is not lifted.
constexpr Vector2 ToastSize{660, 150};

std::function<ServiceOverlay::Style()> givenStyle;

// Leaves the anchor at its default; only the toast's root, made without this helper, sets its own.
GameObject& Element(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size)
{
    GameObject& object = Object::CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchoredPosition = offset;
    rect.size = size;
    return object;
}

// A picture of SIZE from MAKE, or none without one.
SpritePtr Picture(const std::function<SpritePtr(int, int)>& make, Vector2 size)
{
    // The casts drop a fraction: a height of 150.5 asks for a picture 150 pixels high, while the
    // rectangle keeps 150.5.
    return make ? make(static_cast<int>(size.x), static_cast<int>(size.y)) : nullptr;
}

// Leaves raycastTarget as the component sets it: callers whose image must take presses switch it
// on through the returned reference.
UIImage& AddImage(GameObject& object, const SpritePtr& sprite, Color color)
{
    auto& image = object.AddComponent<UIImage>();
    image.sprite = sprite;
    image.color = color;
    return image;
}
} // namespace

void ServiceOverlay::SetStyle(std::function<Style()> style) { givenStyle = std::move(style); }

// Runs the game's function on each call and returns a copy, so builders that need several fields
// keep one copy for all of them.
ServiceOverlay::Style ServiceOverlay::CurrentStyle() { return givenStyle ? givenStyle() : Style(); }

GameObject& ServiceOverlay::CreateCanvas(const std::string& name, OnSceneLoad onLoad, std::function<void()> onBack)
{
    GameObject& canvas = Object::CreateGameObject(name);
    if (onLoad == OnSceneLoad::Stay)
        Object::DontDestroyOnLoad(canvas);
    auto& rect = canvas.AddComponent<RectTransform>();
    // Centred on the safe area and twice the screen's height, its backdrop covers the whole screen however the
    // safe area lies in it.
    rect.size = {Screen::width(), 2 * Screen::height()};
    // On a screen 1000 high the canvas is 2000 high, so it still reaches both edges when the safe
    // area's centre lies up to 500 off the screen's.
    AddImage(canvas, nullptr, CurrentStyle().backdrop).raycastTarget = true;
    canvas.AddComponent<FullScreenOverlay>().onBack = std::move(onBack);
    return canvas;
}

GameObject& ServiceOverlay::ShowToast(const std::string& name, const std::string& text, double seconds)
{
    // A plain object, not a canvas: the toast lies over the game but takes none of its presses.
    GameObject& root = Object::CreateGameObject(name);
    Object::DontDestroyOnLoad(root);
    auto& rect = root.AddComponent<RectTransform>();
    // Anchored to the middle of the bottom edge: with its centre 180 up and a height of 150, the
    // card spans 105 to 255 above that edge.
    rect.anchor = {0.5f, 0};
    rect.anchoredPosition = {0, 180};
    rect.size = ToastSize;
    const Style style = CurrentStyle();
    GameObject& panel = Element(root, "ToastPanel", {0, 0}, ToastSize);
    AddImage(panel, Picture(style.cardPicture, ToastSize), style.toast);
    AddText(panel, "ToastText", text, {0, style.faceLift}, {620, 130}, 26);
    // Takes the panel and text along with the root, so a caller must not use the returned
    // reference once SECONDS have passed.
    Object::Destroy(root, seconds);
    return root;
}

GameObject& ServiceOverlay::AddCard(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size)
{
    const Style style = CurrentStyle();
    GameObject& card = Element(parent, name, offset, size);
    AddImage(card, Picture(style.cardPicture, size), style.card).raycastTarget = true;
    return card;
}

UIText& ServiceOverlay::AddText(GameObject& parent, const std::string& name, const std::string& text, Vector2 offset,
                                Vector2 size, int fontSize)
{
    auto& label = Element(parent, name, offset, size).AddComponent<UIText>();
    label.text = text;
    label.fontSize = fontSize;
    // Set before returning, so a caller can replace it afterwards, as AddButton does.
    label.color = CurrentStyle().text;
    return label;
}

UIImage& ServiceOverlay::AddPicture(GameObject& parent, const std::string& name, const SpritePtr& sprite, Color color,
                                    Vector2 offset, Vector2 size)
{
    return AddImage(Element(parent, name, offset, size), sprite, color);
}

UIImage& ServiceOverlay::AddRowBand(GameObject& parent, const std::string& name, bool mine, Vector2 offset, Vector2 size)
{
    const Style style = CurrentStyle();
    // Other rows still get an object of the same name and size, only clear, and no picture is made
    // for them.
    if (!mine)
        return AddPicture(parent, name, nullptr, Color::Clear(), offset, size);
    return AddPicture(parent, name, Picture(style.rowPicture, size), style.highlight, offset, size);
}

std::string ServiceOverlay::Term(const std::string& term, const std::string& english)
{
    std::string text = Services::Texts().Get(term);
    // A result equal to the key counts as missing. An entry whose text is the same as its key
    // therefore also gives ENGLISH.
    return text == term ? english : text;
}

UIButton& ServiceOverlay::AddButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 offset,
                                    Vector2 size, std::function<void()> onClick)
{
    const Style style = CurrentStyle();
    GameObject& object = Element(parent, name, offset, size);
    if (caption.empty())
        AddImage(object, nullptr, Color::Clear());
    else
        AddImage(object, Picture(style.buttonPicture, size), style.button);
    auto& button = object.AddComponent<UIButton>();
    button.AddListener(std::move(onClick));
    // The label's box is as large as the button and moves up with the face: a faceLift of 6 puts
    // the caption's centre 6 above the button's.
    if (!caption.empty())
        AddText(object, "Caption", caption, {0, style.faceLift}, size, 30).color = style.buttonText;
    return button;
}

} // namespace engine
