#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/SdlEventTranslator.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/Target.h"

namespace engine {

// A resizable desktop window (a phone's screen later) with a vsynced renderer. The game sees a
// screen 720 pixels wide whose height follows the window's shape (1280 at 9:16, more on a taller
// window; a window wider than 9:16 shows the 720 x 1280 screen with bars at its sides), pointer and
// touches in those pixels with y up, and the phone's background/foreground and quit events. The
// screen is drawn at the window's full resolution (HiDPI included). F11 toggles full screen.
class WindowPlatform : public SdlPlatform {
public:
    // Whether there is a display to open a window on: without one SDL would draw into an invisible offscreen
    // window for ever. SDL's video stays started on a display found, for Create.
    static bool HasDisplay();
    // The window, or null with the reason in error when SDL cannot open it.
    static std::unique_ptr<WindowPlatform> Create(const std::string& title, std::string& error);
    ~WindowPlatform() override;

    void PollEvents(std::vector<InputEvent>& out) override;
    // Reads back what has been drawn this frame and writes it as PNG.
    bool SaveScreenshot(const std::filesystem::path& file) override;
    // Shows the frame unless it looks as the one shown already; without vsync, or not shown, it waits out the
    // rest of a 1/60 s frame.
    void Present() override;
    // Sleeps until an event arrives or the timeout (seconds) passes.
    void WaitForEvents(double timeout) override;
    void OpenURL(const std::string& url) override;
    std::string PreferredLocale() override;
    float ScreenHeight() const override { return screenHeight; }
    bool CanQuitItself() const override { return !Target::InPage; }
    // The window has lost the focus or is minimised.
    bool Suspended() const { return unfocused || minimised; }

    // The screen height for a window of the given size: 720 wide, as tall as the window's shape asks, never
    // less than 1280.
    static float ScreenHeightFor(int windowWidth, int windowHeight);

private:
    WindowPlatform() = default;
    // Keeps the canvas 720 wide and as tall as the window's shape asks.
    void FitCanvas();
    void ToggleFullScreen();
    // Handles what concerns the window itself (size, full screen); true when the event is used up.
    bool HandleWindowEvent(const SDL_Event& event, std::vector<InputEvent>& out);

    float screenHeight = 1280;
    bool vsync = false;
    // A window event (shown, uncovered, resized) asks for the next frame to be shown even if it looks the same.
    bool mustShow = true;
    uint64_t lastPresent = 0;
    SdlEventTranslator translator;
    bool sdlStarted = false;
    bool unfocused = false;
    bool minimised = false;
};

} // namespace engine
