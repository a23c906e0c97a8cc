#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/ShareSheet.h"

namespace engine {

class GameObject;

// The share sheet of desktop, web page and test runs: the payload goes to the system's share sheet where
// there is one (a phone's browser), else the text goes to the clipboard, and a toast ("ShareToast", gone
// after ToastSeconds) says in words which, and whether the sheet has a picture to take along. The whole
// payload is kept for the state dump.
class DesktopShareSheet : public ShareSheet {
public:
    // Puts a text on the clipboard; false when there is no clipboard (headless runs).
    using Clipboard = std::function<bool(const std::string& text)>;
    // Opens a system share sheet on the payload; false when there is none.
    using SystemSheet = std::function<bool(const Payload& payload)>;

    // Seconds the toast stays on screen.
    static constexpr double ToastSeconds = 2.5;

    // Uses the system's share sheet and clipboard.
    DesktopShareSheet();
    // Uses CLIPBOARD, and SHEET where given, in place of the system's (tests).
    explicit DesktopShareSheet(Clipboard clipboard, SystemSheet sheet = nullptr);

    // Opens the share sheet, else copies TEXT to the clipboard; keeps the payload and shows the toast.
    void Share(const std::string& text, const std::string& filePath, const std::string& subject,
               const std::string& mimeType) override;

    // The last payload shared, if any.
    const std::optional<Payload>& LastShare() const { return last; }
    // The toast's text while it is on screen, else empty.
    std::string ToastText() const;

private:
    Clipboard clipboard;
    SystemSheet sheet;
    std::optional<Payload> last;
    Ref<GameObject> toast;
};

} // namespace engine
