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
constexpr Color Backdrop = Color::Hex(0x000000, 0.8f);
constexpr Color ButtonFill = Color::Hex(0x3d7be0);
constexpr Color Caption = Color::White();
constexpr Color ToastFill = Color::Hex(0x202020, 0.9f);
constexpr Vector2 ToastSize{660, 150};

GameObject& Element(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size)
{
    GameObject& object = Object::CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchoredPosition = offset;
    rect.size = size;
    return object;
}
} // namespace

GameObject& ServiceOverlay::CreateCanvas(const std::string& name, OnSceneLoad onLoad, std::function<void()> onBack)
{
    GameObject& canvas = Object::CreateGameObject(name);
    if (onLoad == OnSceneLoad::Stay)
        Object::DontDestroyOnLoad(canvas);
    auto& rect = canvas.AddComponent<RectTransform>();
    rect.size = {Screen::width(), Screen::height()};
    auto& backdrop = canvas.AddComponent<UIImage>();
    backdrop.color = Backdrop;
    backdrop.raycastTarget = true;
    canvas.AddComponent<FullScreenOverlay>().onBack = std::move(onBack);
    return canvas;
}

GameObject& ServiceOverlay::ShowToast(const std::string& name, const std::string& text, double seconds)
{
    // A plain object, not a canvas: the toast lies over the game but takes none of its presses.
    GameObject& root = Object::CreateGameObject(name);
    Object::DontDestroyOnLoad(root);
    auto& rect = root.AddComponent<RectTransform>();
    rect.anchor = {0.5f, 0};
    rect.anchoredPosition = {0, 180};
    rect.size = ToastSize;
    GameObject& panel = AddPanel(root, "ToastPanel", {0, 0}, ToastSize, ToastFill);
    panel.GetComponent<UIImage>()->raycastTarget = false;
    AddText(panel, "ToastText", text, {0, 0}, {620, 130}, 26);
    Object::Destroy(root, seconds);
    return root;
}

GameObject& ServiceOverlay::AddPanel(GameObject& parent, const std::string& name, Vector2 offset, Vector2 size, Color color)
{
    GameObject& panel = Element(parent, name, offset, size);
    auto& image = panel.AddComponent<UIImage>();
    image.color = color;
    image.raycastTarget = true;
    return panel;
}

UIText& ServiceOverlay::AddText(GameObject& parent, const std::string& name, const std::string& text, Vector2 offset,
                                Vector2 size, int fontSize)
{
    auto& label = Element(parent, name, offset, size).AddComponent<UIText>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = Caption;
    return label;
}

std::string ServiceOverlay::Term(const std::string& term, const std::string& english)
{
    std::string text = Services::Texts().Get(term);
    return text == term ? english : text;
}

UIButton& ServiceOverlay::AddButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 offset,
                                    Vector2 size, std::function<void()> onClick)
{
    GameObject& object = Element(parent, name, offset, size);
    object.AddComponent<UIImage>().color = ButtonFill;
    auto& button = object.AddComponent<UIButton>();
    button.AddListener(std::move(onClick));
    AddText(object, "Caption", caption, {0, 0}, size, 30);
    return button;
}

} // namespace engine
