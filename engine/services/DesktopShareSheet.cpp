#include "engine/services/DesktopShareSheet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Color.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/storage/Files.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

#include <SDL.h>

#include <utility>

namespace engine {

namespace {
constexpr Color ToastFill = Color::Hex(0x202020, 0.9f);
constexpr Vector2 ToastSize{660, 150};

bool SystemClipboard(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::string ToastMessage(bool copied, const std::string& file)
{
    std::string message = copied ? ServiceOverlay::Term("shareCopied", "Share text copied to the clipboard.")
                                 : ServiceOverlay::Term("shareNoClipboard", "Share text ready (no clipboard here).");
    if (!file.empty() && Files::Exists(file))
        return message + "\n" + ServiceOverlay::Term("shareScreenshot", "Screenshot: ") + file;
    return message + "\n" + ServiceOverlay::Term("shareNoScreenshot", "No screenshot yet.");
}
} // namespace

DesktopShareSheet::DesktopShareSheet() : DesktopShareSheet(SystemClipboard) {}

DesktopShareSheet::DesktopShareSheet(Clipboard writer) : clipboard(std::move(writer)) {}

void DesktopShareSheet::Share(const std::string& text, const std::string& filePath, const std::string& subject,
                              const std::string& mimeType)
{
    last = Payload{text, filePath, subject, mimeType};
    const bool copied = clipboard && clipboard(text);
    if (!Runtime::HasCurrent())
        return;
    if (toast)
        Object::DestroyImmediate(*toast);
    // A plain object, not a canvas: the toast lies over the game but takes none of its presses.
    GameObject& root = Object::CreateGameObject("ShareToast");
    Object::DontDestroyOnLoad(root);
    auto& rect = root.AddComponent<RectTransform>();
    rect.anchor = {0.5f, 0};
    rect.anchoredPosition = {0, 180};
    rect.size = ToastSize;
    GameObject& panel = ServiceOverlay::AddPanel(root, "ToastPanel", {0, 0}, ToastSize, ToastFill);
    panel.GetComponent<UIImage>()->raycastTarget = false;
    ServiceOverlay::AddText(panel, "ToastText", ToastMessage(copied, filePath), {0, 0}, {620, 130}, 26);
    toast = root;
    Object::Destroy(root, ToastSeconds);
}

std::string DesktopShareSheet::ToastText() const
{
    if (!toast)
        return {};
    auto* text = toast->GetComponentInChildren<UIText>();
    return text ? text->text : std::string();
}

} // namespace engine
