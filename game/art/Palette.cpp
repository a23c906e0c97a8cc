#include "game/art/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace game {

using engine::Color;

namespace {

// Domino skins: blank slate, then six hues far enough apart to tell at a glance.
constexpr std::array<uint32_t, 7> DominoColors = {
    0x7A869C, 0xE5484D, 0xF07818, 0xF2C91F, 0x3DAE5C, 0x3C8BE6, 0x9A5BD6,
};

// Number tiles: a merge makes a block's neighbour value, so neighbours alternate light and deep and lie far apart
// round the colour wheel (over 100 degrees), which keeps them apart for colour-blind players too; white digits
// read on every one.
constexpr std::array<uint32_t, 20> NumberColors = {
    0x488FE6, 0x9A282A, 0x3E9B46, 0x6E46A6, 0xAF781F, 0x15666A, 0xDA6EA6, 0x666815, 0x279DC3, 0xAA4A16,
    0x8486ED, 0x15683F, 0xDB782B, 0x197294, 0x849822, 0x92295F, 0x259B95, 0x7C400F, 0xB67ADA, 0x3C7D17,
};

// Turns an sRGB channel (0 to 1) into linear light, since the luminance weights hold only for
// linear values; 0.5 becomes about 0.21.
float Linear(float channel)
{
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

} // namespace

const std::vector<ThemeColors>& Palette::Themes()
{
    static const std::vector<ThemeColors> themes = {
        {"Classic", Color::Hex(0xF2F7FF), Color::Hex(0x1E3A5F), Color::Hex(0xDCEBFA)},
        {"Forest", Color::Hex(0xF1FBEA), Color::Hex(0x1F3D2B), Color::Hex(0xDDF0D5)},
        {"Sunset", Color::Hex(0xFFEEDD), Color::Hex(0x4A2040), Color::Hex(0xFFE0C4)},
        {"Night", Color::Hex(0xE6E8FF), Color::Hex(0x14161F), Color::Hex(0xC8CCE6)},
    };
    return themes;
}

const ThemeColors& Palette::Theme(int themeIndex)
{
    const std::vector<ThemeColors>& themes = Themes();
    // The sign is tested before the cast to size_t, because -1 would otherwise become a huge
    // index.
    if (themeIndex < 0 || themeIndex >= static_cast<int>(themes.size()))
        return themes[0];
    return themes[static_cast<size_t>(themeIndex)];
}

Color Palette::DominoColor(int value)
{
    if (value < 0 || value >= static_cast<int>(DominoColors.size()))
        throw std::out_of_range("domino value " + std::to_string(value) + " is not 0 to 6");
    return Color::Hex(DominoColors[static_cast<size_t>(value)]);
}

Color Palette::NumberColor(int value)
{
    if (value < 0 || value >= static_cast<int>(NumberColors.size()))
        throw std::out_of_range("number tile " + std::to_string(value) + " is not 0 to 19");
    return Color::Hex(NumberColors[static_cast<size_t>(value)]);
}

Color Palette::Mix(Color a, Color b, float t)
{
    // t is not clamped here, so a value outside 0 to 1 runs past a or b.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Palette::Shade(Color color, float amount)
{
    Color target = amount >= 0 ? Color::White() : Color::Black();
    // Shade(c, -0.32f) goes 32% of the way to black, so a channel of 0.5 becomes 0.34. The cap at
    // 1 stops Mix from overshooting the target.
    Color mixed = Mix(color, target, std::min(std::abs(amount), 1.0f));
    // Mix blends alpha as well, so the original alpha is put back.
    mixed.a = color.a;
    return mixed;
}

Color Palette::WithAlpha(Color color, float alpha)
{
    color.a = alpha;
    return color;
}

float Palette::Luminance(Color color)
{
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float Palette::Contrast(Color a, Color b)
{
    float la = Luminance(a);
    float lb = Luminance(b);
    // The 0.05 keeps the divisor above zero for black and sets the upper limit: 1.05 / 0.05 = 21.
    // Taking max and min makes the argument order irrelevant.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace game
