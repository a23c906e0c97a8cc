#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"

namespace engine::tests {

// An 8-bit colour read back from the drawn frame.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;

    // Every channel within tolerance of the other's.
    bool Near(Rgb o, int tolerance = 3) const
    {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    friend std::ostream& operator<<(std::ostream& out, Rgb c)
    {
        return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Green{0, 255, 0};
inline constexpr Rgb Blue{0, 0, 255};

// A headless runtime and a 720x1280 software target, cleared to black before each drawn frame.
// The camera at the origin sees 100 screen pixels per world unit.
class RenderFixture : public ::testing::Test {
protected:
    RenderFixture()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888)),
          target(SDL_CreateSoftwareRenderer(surface)), renderer(std::make_unique<SceneRenderer>(target))
    {
        GameObject& cameraObject = runtime.scene().CreateGameObject("Main Camera");
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
        camera->orthographicSize = 6.4f;
    }
    ~RenderFixture() override
    {
        renderer.reset();
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }

    // Clears the target and draws the scene on it.
    void DrawFrame()
    {
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        SDL_RenderClear(target);
        renderer->Draw(runtime.scene());
        SDL_RenderFlush(target);
    }

    // The drawn pixel at screen point (x, y), y up from the bottom as the game sees the screen.
    Rgb At(float x, float y) const
    {
        int column = static_cast<int>(x);
        int row = surface->h - 1 - static_cast<int>(y);
        const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
        uint32_t p = pixels[row * (surface->pitch / 4) + column];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

    // How many pixels of the screen rectangle (y up) are not black.
    int InkIn(Rect rect) const
    {
        int ink = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
                if (x >= 0 && y >= 0 && x < surface->w && y < surface->h && !At(static_cast<float>(x), static_cast<float>(y)).Near(Black, 0))
                    ++ink;
        return ink;
    }

    // A sprite of one opaque colour (0xRRGGBB).
    static SpritePtr SolidSprite(int width, int height, uint32_t rgb = 0xFFFFFF, float pixelsPerUnit = 100)
    {
        auto sprite = std::make_shared<Sprite>("solid", width, height, pixelsPerUnit);
        std::fill(sprite->Pixels().begin(), sprite->Pixels().end(), 0xFF000000u | rgb);
        return sprite;
    }

    Runtime runtime;
    SDL_Surface* surface;
    SDL_Renderer* target;
    std::unique_ptr<SceneRenderer> renderer;
    Camera* camera = nullptr;
};

} // namespace engine::tests
