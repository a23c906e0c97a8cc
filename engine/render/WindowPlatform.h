#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/SdlPlatform.h"

namespace engine {

// A resizable desktop window (a phone's screen later) with a vsynced renderer. The game sees a
// screen 720 pixels wide whose height follows the window's shape, pointer and touches in those
// pixels with y up, and the phone's background/foreground and quit events.
class WindowPlatform : public SdlPlatform {
public:
    // The window, or null with the reason in error when SDL cannot open it.
    static std::unique_ptr<WindowPlatform> Create(const std::string& title, std::string& error);
    ~WindowPlatform() override;

    void PollEvents(std::vector<InputEvent>& out) override;
    // Reads back what has been drawn this frame and writes it as PNG.
    bool SaveScreenshot(const std::filesystem::path& file) override;
    // Shows the frame; without vsync it waits out the rest of a 1/60 s frame.
    void Present() override;
    void WaitForEvents(double timeout) override;
    void OpenURL(const std::string& url) override;
    std::string PreferredLocale() override;
    float ScreenHeight() const override { return screenHeight; }

private:
    WindowPlatform() = default;
    // Keeps the canvas 720 wide and as tall as the window's shape asks.
    void FitCanvas();
    Vector2 FromWindow(float x, float y) const;
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

    float screenHeight = 1280;
    bool vsync = false;
    uint64_t lastPresent = 0;
    // The finger that acts as the pointer; others are ignored until it lifts.
    int64_t pointerFinger = -1;
    bool sdlStarted = false;
};

} // namespace engine
