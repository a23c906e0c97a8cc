#pragma once

#include <memory>
#include <string>

#include "engine/platform/SdlPlatform.h"

struct SDL_Surface;

namespace engine {

// No window: frames draw into an offscreen 720x1280 software picture, so screenshots of a
// headless run are real pictures. No events arrive; the locale is "en" so that runs repeat
// on any machine; links are not opened.
class HeadlessPlatform : public SdlPlatform {
public:
    static constexpr int Width = 720;
    static constexpr int Height = 1280;

    // The platform, or null with the reason in error when SDL cannot make the picture.
    static std::unique_ptr<HeadlessPlatform> Create(std::string& error);
    ~HeadlessPlatform() override;

    // Writes the picture as PNG (through a temporary file beside it).
    bool SaveScreenshot(const std::filesystem::path& file) override;
    // Hands a copy of the picture to the capture, which writes it as PNG later.
    bool CaptureScreen(const std::filesystem::path& file) override;
    // Finishes the frame's drawing into the picture.
    void Present() override;
    float ScreenHeight() const override { return Height; }

protected:
    bool KeepsFrames() const override { return true; }

private:
    HeadlessPlatform() = default;
    SDL_Surface* surface = nullptr;
};

} // namespace engine
