#include "game/title/ThemeManager.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/storage/Settings.h"
#include "game/save/SavedKeys.h"

namespace game {

engine::Ref<ThemeManager> ThemeManager::instance;

namespace {

template <class Element>
void Recolour(const std::vector<engine::Ref<Element>>& elements, engine::Color color)
{
    for (const engine::Ref<Element>& element : elements)
        if (element)
            element->color = color;
}

} // namespace

void ThemeManager::Awake()
{
    instance = this;
    themeIndex = engine::Settings::GetInt(SavedKeys::themeIndex, 0);
    // An old or hand-edited settings file may name a theme this build does not have.
    if (themeIndex < 0 || themeIndex >= ThemeCount())
        themeIndex = 0;
}

void ThemeManager::Start() { ApplyTheme(); }

int ThemeManager::ThemeCount() const
{
    // The shortest table decides: sizes 3, 3 and 2 give 2 themes, so an accepted index is valid in
    // all three.
    return static_cast<int>(std::min({textColor.size(), darkColor.size(), lightColor.size()}));
}

void ThemeManager::ApplyTheme()
{
    if (themeIndex < 0 || themeIndex >= ThemeCount())
        return;
    auto row = static_cast<size_t>(themeIndex);
    Recolour(texts, textColor[row]);
    Recolour(darkImage, darkColor[row]);
    Recolour(lightImage, lightColor[row]);
    Recolour(darkSprite, darkColor[row]);
    Recolour(lightSprite, lightColor[row]);
    // The bars around the screen (a letterbox, a phone's status bar) wear the theme's dark colour too.
    engine::Screen::SetSurroundColor(darkColor[row]);
}

} // namespace game
