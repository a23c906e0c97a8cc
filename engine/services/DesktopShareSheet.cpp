#include "engine/services/DesktopShareSheet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/storage/Files.h"
#include "engine/ui/UIText.h"

#include <SDL.h>

#include <utility>

namespace engine {

namespace {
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
    toast = ServiceOverlay::ShowToast("ShareToast", ToastMessage(copied, filePath), ToastSeconds);
}

std::string DesktopShareSheet::ToastText() const
{
    if (!toast)
        return {};
    auto* text = toast->GetComponentInChildren<UIText>();
    return text ? text->text : std::string();
}

} // namespace engine
