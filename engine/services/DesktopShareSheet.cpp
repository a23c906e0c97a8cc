/*
 * Runs a share from payload to toast. Share stores the payload, lets pending captures finish,
 * tries the system sheet and then the clipboard, and words the toast from the two results. The
 * toast is held in a Ref so that the next share can replace it and ToastText can read it.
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
// Says only what the game knows happened: the sheet reports nothing back, and the clipboard takes no picture.
std::string ToastMessage(bool sheetOpened, bool copied, const std::string& file)
{
    // Share tries the clipboard just when no sheet opened, so copied implies that sheetOpened is
    // false and has to be tested first.
    if (copied)
        return ServiceOverlay::Term("shareCopied", "Your score is on the clipboard, ready to paste.");
    if (!sheetOpened)
        return ServiceOverlay::Term("shareUnavailable", "Sharing is not available here.");
    const std::string picture = !file.empty() && Files::Exists(file)
                                    ? ServiceOverlay::Term("shareWithPicture", "The picture of your last game goes with it.")
                                    : ServiceOverlay::Term("shareNoPicture", "No picture yet: finish a game to add one.");
    return ServiceOverlay::Term("shareSheet", "Choose where to share your score.") + "\n" + picture;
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
    // A screenshot asked for is in its file before anything reads it.
    if (Runtime::HasCurrent())
        Runtime::Current().FinishCaptures();
    // An empty sheet or clipboard function counts as one that failed.
    const bool sheetOpened = sheet && sheet(*last);
    const bool copied = !sheetOpened && clipboard && clipboard(text);
    // Toasts need a running engine; without one the payload has still been stored and offered.
    if (!Runtime::HasCurrent())
        return;
    // Removes the previous toast at once, so that two quick shares don't show two.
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
