#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/services/ShareSheet.h"

namespace engine {

class GameObject;

// The share sheet of desktop and test runs: the text goes to the clipboard, and a toast
// ("ShareToast", gone after ToastSeconds) says so and where the screenshot is, or that there is
// none yet. The whole payload is kept for the state dump.
class DesktopShareSheet : public ShareSheet {
public:
    // Puts a text on the clipboard; false when there is no clipboard (headless runs).
    using Clipboard = std::function<bool(const std::string& text)>;

    // Seconds the toast stays on screen.
    static constexpr double ToastSeconds = 2.5;

    // Uses the system clipboard.
    DesktopShareSheet();
    // Uses CLIPBOARD in place of the system's (tests).
    explicit DesktopShareSheet(Clipboard clipboard);

    // Copies TEXT to the clipboard, keeps the payload and shows the toast.
    void Share(const std::string& text, const std::string& filePath, const std::string& subject,
               const std::string& mimeType) override;

    // The last payload shared, if any.
    const std::optional<Payload>& LastShare() const { return last; }
    // The toast's text while it is on screen, else empty.
    std::string ToastText() const;

private:
    Clipboard clipboard;
    std::optional<Payload> last;
    Ref<GameObject> toast;
};

} // namespace engine
