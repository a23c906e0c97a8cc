#pragma once

#include "engine/render/Color.h"

namespace engine {

// What a painted shape is filled with: one colour, or a vertical gradient between two rows of the image.
struct Paint {
    Color top = Color::White();
    Color bottom = Color::White();
    // Image rows (y grows downwards) where the gradient starts and ends; above y0 it is top, below y1 bottom.
    float y0 = 0;
    float y1 = 0;

    // A paint of one colour.
    static constexpr Paint Solid(Color color) { return {color, color, 0, 0}; }
    // A paint that runs from top at row y0 to bottom at row y1.
    static constexpr Paint Vertical(Color top, float y0, Color bottom, float y1) { return {top, bottom, y0, y1}; }

    // The colour at image row y.
    constexpr Color At(float y) const
    {
        if (y1 <= y0 || y <= y0)
            return top;
        if (y >= y1)
            return bottom;
        float t = (y - y0) / (y1 - y0);
        return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                top.a + (bottom.a - top.a) * t};
    }
};

} // namespace engine
