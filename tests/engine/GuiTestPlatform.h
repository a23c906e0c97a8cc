#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/ui/ImGuiLayer.h"

namespace engine::tests {

// A headless screen of 720 x 1280 that draws nothing but the immediate-mode GUI, onto a software
// picture cleared to black every frame, so that tests can click GUI buttons and read the pixels. Given
// another picture size, it stands for a window of that shape: the screen is letterboxed into it, as a
// desktop window does.
class GuiTestPlatform : public Platform {
public:
    static constexpr int Width = 720;
    static constexpr int Height = 1280;

    explicit GuiTestPlatform(int pictureWidth = Width, int pictureHeight = Height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, pictureWidth, pictureHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface))
    {
        if (pictureWidth != Width || pictureHeight != Height)
            SDL_RenderSetLogicalSize(renderer, Width, Height);
        layer = std::make_unique<ImGuiLayer>(renderer);
    }
    ~GuiTestPlatform() override
    {
        layer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    void Draw(Scene& /*scene*/, const std::function<void()>& guiPass) override
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        Runtime& runtime = Runtime::Current();
        layer->Frame(runtime.input(), Width, Height, static_cast<float>(runtime.clock().deltaTime), guiPass);
        SDL_RenderFlush(renderer);
    }
    float ScreenHeight() const override { return Height; }

    // The drawn pixel at picture point (x, y), origin top-left, as 0xRRGGBB (a GUI point on the plain screen).
    uint32_t PixelAt(int x, int y) const
    {
        const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
        return pixels[y * (surface->pitch / 4) + x] & 0xFFFFFF;
    }

    ImGuiLayer& Layer() { return *layer; }

    // The platform of the current runtime, when it is one of these.
    static GuiTestPlatform& Of(Runtime& runtime) { return static_cast<GuiTestPlatform&>(runtime.platformLayer()); }

private:
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<ImGuiLayer> layer;
};

} // namespace engine::tests
