#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Screen.h"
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
    // Hands what has been drawn this frame to the capture, which writes it as PNG later: in a page the browser
    // snapshots its canvas, elsewhere the pixels are read back.
    bool CaptureScreen(const std::filesystem::path& file) override;
    // Shows the frame unless it looks as the one shown already; without vsync, or not shown, it waits out the
    // rest of a 1/60 s frame.
    void Present() override;
    // Sleeps until an event arrives or the timeout (seconds) passes.
    void WaitForEvents(double timeout) override;
    void OpenURL(const std::string& url) override;
    std::string PreferredLocale() override;
    float ScreenHeight() const override { return screenHeight; }
    // The screen's part inside the window that the reported insets leave uncovered.
    Rect SafeArea() const override;
    // A page ends itself only at the system's back (PressBack): anything else would leave a dead canvas.
    bool CanQuitItself() const override { return !Target::InPage || backThisFrame; }
    // The system's back (a page's history back): the next frame gets it as Escape, and during that frame the
    // game may end itself, as a phone app that its back closes.
    void PressBack() { backPressed = true; }
    // The window has lost the focus or is minimised.
    bool Suspended() const { return unfocused || minimised; }

    // The screen height for a window of the given size whose edges INSETS cover: 720 wide, as tall as the
    // window's shape asks, and tall enough that its safe area is never less than 1280 high.
    static float ScreenHeightFor(int windowWidth, int windowHeight, Insets insets = {});

private:
    WindowPlatform() = default;
    // Keeps the canvas 720 wide and as tall as the window's shape asks.
    void FitCanvas();
    void ToggleFullScreen();
    // The scene's part of the window in its own pixels (a HiDPI window has more of them than the canvas).
    SDL_Rect DrawnArea() const;
    // What has been drawn this frame, as a picture; null when it cannot be read.
    SDL_Surface* ReadBack();
    // Handles what concerns the window itself (size, full screen); true when the event is used up.
    bool HandleWindowEvent(const SDL_Event& event, std::vector<InputEvent>& out);

    float screenHeight = 1280;
    // The insets the screen was last fitted to.
    Insets fittedInsets;
    bool vsync = false;
    // A window event (shown, uncovered, resized) asks for the next frame to be shown even if it looks the same.
    bool mustShow = true;
    uint64_t lastPresent = 0;
    SdlEventTranslator translator;
    bool sdlStarted = false;
    bool unfocused = false;
    bool minimised = false;
    bool backPressed = false;
    bool backThisFrame = false;
};

} // namespace engine
