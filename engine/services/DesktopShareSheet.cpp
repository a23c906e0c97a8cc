/*
 * Offers a share to the system sheet first and to the clipboard second, then reports the outcome
 * in a toast. Both outlets are replaceable functions, and an empty one counts as having refused.
 * The payload is recorded before either is tried, so it is kept whatever they answer.
 */
#include "engine/services/DesktopShareSheet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SystemShare.h"
#include "engine/services/ServiceOverlay.h"
#include "engine/storage/Files.h"
#include "engine/ui/UIText.h"

#include <utility>

namespace engine {

namespace {
std::string ToastMessage(bool sheetOpened, bool copied, const std::string& file)
{
    std::string message = sheetOpened ? ServiceOverlay::Term("shareSheet", "Share sheet opened.")
                          : copied    ? ServiceOverlay::Term("shareCopied", "Share text copied to the clipboard.")
                                      : ServiceOverlay::Term("shareNoClipboard", "Share text ready (no clipboard here).");
    // The path is shown only if the file exists at this moment; an empty or stale path gets the
    // "no screenshot" line.
    if (!file.empty() && Files::Exists(file))
        return message + "\n" + ServiceOverlay::Term("shareScreenshot", "Screenshot: ") + file;
    return message + "\n" + ServiceOverlay::Term("shareNoScreenshot", "No screenshot yet.");
}
} // namespace

DesktopShareSheet::DesktopShareSheet() : DesktopShareSheet(SystemShare::CopyText, SystemShare::OpenSheet) {}

DesktopShareSheet::DesktopShareSheet(Clipboard writer, SystemSheet systemSheet)
    : clipboard(std::move(writer)), sheet(std::move(systemSheet))
{
}

void DesktopShareSheet::Share(const std::string& text, const std::string& filePath, const std::string& subject,
                              const std::string& mimeType)
{
    last = Payload{text, filePath, subject, mimeType};
    const bool sheetOpened = sheet && sheet(*last);
    // The clipboard is left untouched once the sheet has opened.
    const bool copied = !sheetOpened && clipboard && clipboard(text);
    // The toast needs a runtime to live in; without one the share itself is already done.
    if (!Runtime::HasCurrent())
        return;
    // A second share within the 2.5 seconds replaces the first toast instead of stacking on it.
    if (toast)
        Object::DestroyImmediate(*toast);
    toast = ServiceOverlay::ShowToast("ShareToast", ToastMessage(sheetOpened, copied, filePath), ToastSeconds);
}

std::string DesktopShareSheet::ToastText() const
{
    if (!toast)
        return {};
    auto* text = toast->GetComponentInChildren<UIText>();
    return text ? text->text : std::string();
}

} // namespace engine
