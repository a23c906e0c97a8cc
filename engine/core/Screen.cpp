/*
 * Answers questions about the game's screen: the width is fixed, while height and safe area come
 * from the running platform layer. The window insets and surround colour are file-level state that
 * lasts between calls, and the static letterbox calculation works from its arguments and the fixed
 * width.
 */
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/platform/Device.h"

namespace engine {

namespace {
Insets reported;
Color around = Color::Hex(0x1C1B26);
} // namespace

float Screen::width() { return 720; }

float Screen::height() { return Runtime::Current().platformLayer().ScreenHeight(); }

Rect Screen::safeArea() { return Runtime::Current().platformLayer().SafeArea(); }

void Screen::SetWindowInsets(Insets insets) { reported = insets; }

Insets Screen::windowInsets() { return reported; }

void Screen::SetSurroundColor(Color color)
{
    around = color;
    Device::ColourSystemBars(color);
}

Color Screen::surroundColor() { return around; }

Rect Screen::SafeAreaFor(Vector2 window, float screenHeight, Insets insets)
{
    const float screenWidth = width();
    if (window.x <= 0 || window.y <= 0)
        return {0, 0, screenWidth, screenHeight};
    // The smaller ratio fits the whole screen in the window; the spare space is split evenly. A
    // 360x800 window and a 1280-high screen give scale 0.5 and offsetY 80, so a top inset of 100
    // covers (100 - 80) / 0.5 = 40 screen pixels.
    const float scale = std::min(window.x / screenWidth, window.y / screenHeight);
    const float offsetX = (window.x - screenWidth * scale) / 2;
    const float offsetY = (window.y - screenHeight * scale) / 2;
    // Each covered band in screen pixels, rounded outward so that nothing of a control lies under it.
    const auto covered = [scale](float inset, float offset) { return std::max(0.0f, std::ceil((inset - offset) / scale - 1e-3f)); };
    const float left = std::min(covered(insets.left, offsetX), screenWidth);
    // Limited to what the left band leaves, so the width never goes negative.
    const float right = std::min(covered(insets.right, offsetX), screenWidth - left);
    const float top = std::min(covered(insets.top, offsetY), screenHeight);
    const float bottom = std::min(covered(insets.bottom, offsetY), screenHeight - top);
    return {left, bottom, screenWidth - left - right, screenHeight - top - bottom};
}

} // namespace engine
