#include "game/title/GuiTheme.h"

#include "game/art/Palette.h"
#include "game/title/ThemeManager.h"

namespace game {

namespace {

// How far towards the light colour each kind of control stands over the dark backdrop.
constexpr float boxAlpha = 0.22f;
constexpr float borderAlpha = 0.4f;
constexpr float buttonShade = 0.25f;
constexpr float hoveredShade = 0.33f;
constexpr float activeShade = 0.42f;

} // namespace

engine::Gui::Colors GuiTheme::ColorsOf(const ThemeColors& theme)
{
    return {
        .text = theme.text,
        .box = Palette::WithAlpha(theme.light, boxAlpha),
        .border = Palette::WithAlpha(theme.light, borderAlpha),
        .button = Palette::Mix(theme.dark, theme.light, buttonShade),
        .buttonHovered = Palette::Mix(theme.dark, theme.light, hoveredShade),
        .buttonActive = Palette::Mix(theme.dark, theme.light, activeShade),
    };
}

void GuiTheme::Start()
{
    const ThemeManager* manager = ThemeManager::instance.Get();
    if (!manager || manager->themeIndex < 0 || manager->themeIndex >= manager->ThemeCount())
        return;
    const auto row = static_cast<size_t>(manager->themeIndex);
    ThemeColors theme{"", manager->textColor[row], manager->darkColor[row], manager->lightColor[row]};
    engine::Gui::SetColors(ColorsOf(theme));
}

void GuiTheme::OnDestroy() { engine::Gui::ResetColors(); }

} // namespace game
