#include "game/title/GuiTheme.h"

#include "game/art/Palette.h"
#include "game/title/ThemeManager.h"

namespace game {

namespace {

// How strongly the light colour shows in the empty well's tiles and in the rules over the dark backdrop.
constexpr float boxAlpha = 0.16f;
constexpr float borderAlpha = 0.35f;
// Buttons and filled cells are the light colour, as the game's buttons and tiles are; pressed a shade
// towards the dark, with a lip deeper still.
constexpr float hoveredShade = 0.08f;
constexpr float activeShade = 0.2f;
constexpr float lipShade = 0.4f;
// Dark ink on light faces, from the theme's own dark colour.
constexpr float inkShade = 0.15f;
// The pieces are the game's orange tile with its white number, in every theme, as on the title's badge.
constexpr int pieceTile = 12;
// Raised faces cast a soft shadow and tiles catch a highlight, as the game's own do; texts stand off the
// backdrop on a shadow of their own.
constexpr engine::Color shadow{0, 0, 0, 0.3f};
constexpr engine::Color sheen{1, 1, 1, 0.22f};
constexpr engine::Color textShadow{0, 0, 0, 0.45f};
// Rounded as the game's buttons and tiles, its texts large enough to read on a phone.
constexpr float rounding = 14;
constexpr float textPixels = 28;

} // namespace

engine::Gui::Style GuiTheme::StyleOf(const ThemeColors& theme)
{
    const engine::Color ink = Palette::Shade(theme.dark, -inkShade);
    return {
        .text = theme.text,
        .box = Palette::WithAlpha(theme.light, boxAlpha),
        .border = Palette::WithAlpha(theme.light, borderAlpha),
        .filled = Palette::NumberColor(pieceTile),
        .filledText = engine::Color::White(),
        .button = theme.light,
        .buttonHovered = Palette::Mix(theme.light, theme.dark, hoveredShade),
        .buttonActive = Palette::Mix(theme.light, theme.dark, activeShade),
        .buttonText = ink,
        .buttonLip = Palette::Mix(theme.light, theme.dark, lipShade),
        .shadow = shadow,
        .sheen = sheen,
        .textShadow = textShadow,
        .rounding = rounding,
        .textPixels = textPixels,
    };
}

void GuiTheme::Start()
{
    const ThemeManager* manager = ThemeManager::instance.Get();
    if (!manager || manager->themeIndex < 0 || manager->themeIndex >= manager->ThemeCount())
        return;
    const auto row = static_cast<size_t>(manager->themeIndex);
    ThemeColors theme{"", manager->textColor[row], manager->darkColor[row], manager->lightColor[row]};
    engine::Gui::SetStyle(StyleOf(theme));
}

void GuiTheme::OnDestroy() { engine::Gui::ResetStyle(); }

} // namespace game
