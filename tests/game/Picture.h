#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <set>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace game::tests {

struct Rgb {
    int r = 0, g = 0, b = 0;

    static Rgb Of(engine::Color c)
    {
        auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return {channel(c.r), channel(c.g), channel(c.b)};
    }
    int Brightness() const { return (r + g + b) / 3; }
    int DistanceTo(Rgb o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
    friend std::ostream& operator<<(std::ostream& out, Rgb c)
    {
        return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

// A screenshot read back, addressed in screen pixels with the origin at the bottom-left (as the game's
// pointer and RectTransform::ScreenRect) or, with AtTopLeft, as GUI rectangles are (origin top-left).
class Picture {
public:
    explicit Picture(const std::filesystem::path& file)
    {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture()
    {
        if (surface)
            SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }

    Rgb At(float x, float y) const { return AtTopLeft(x, static_cast<float>(surface->h - 1) - y); }
    Rgb AtTopLeft(float x, float y) const
    {
        const int column = std::clamp(static_cast<int>(x), 0, surface->w - 1);
        const int row = std::clamp(static_cast<int>(y), 0, surface->h - 1);
        const uint32_t p = static_cast<const uint32_t*>(surface->pixels)[row * (surface->pitch / 4) + column];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

    // Distinct colours, sampled on a 4-pixel grid: a plain fill has one, a drawn scene hundreds.
    size_t Colours() const
    {
        std::set<int> seen;
        for (int y = 0; y < surface->h; y += 4)
            for (int x = 0; x < surface->w; x += 4) {
                const Rgb c = AtTopLeft(static_cast<float>(x), static_cast<float>(y));
                seen.insert(c.r << 16 | c.g << 8 | c.b);
            }
        return seen.size();
    }

    // Pixels of the rectangle (origin bottom-left) that differ from `ground` by more than `threshold`.
    int InkIn(engine::Rect rect, Rgb ground, int threshold = 150) const
    {
        int ink = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
                ink += At(static_cast<float>(x), static_cast<float>(y)).DistanceTo(ground) > threshold;
        return ink;
    }

private:
    SDL_Surface* surface = nullptr;
};

} // namespace game::tests
