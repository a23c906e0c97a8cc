/*
 * Builds the theme managers of two scenes and hands them what to colour. Both builders fill the
 * colour tables, then list a new backdrop as a dark sprite; the game scene adds elements found by
 * name and its buttons, the classic one a GuiTheme. No theme colour is applied here: ThemeManager
 * paints what its lists hold when its Start runs, so an element listed after that stays unpainted.
 */
#include "game/title/SceneTheme.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/art/Palette.h"
#include "game/title/GuiTheme.h"
#include "game/title/ThemeManager.h"

namespace game {

namespace {

// The game screen's elements by the names the layout gives them.
constexpr const char* hudTexts[] = {"scoreLabel", "bestScoreCaption", "bestScoreLabel", "totalCoinsNumText",
                                    "textExchangeNum", "textDelNum", "hintText"};
// hintText is among the texts as well: the type of the list decides which component is taken, so
// one object can give its text to one list and its image to another.
constexpr const char* darkImages[] = {"TopBar", "ToolBar", "hintText"};
constexpr const char* lightImages[] = {"gameoverPanel", "pausePanel",    "storePanel",   "helpPanel",
                                       "poorCoinpanel", "settingsPanel", "timeClock"};

// The backdrop stands far behind the board and is large enough for any screen height.
constexpr float backdropDepth = 50;
constexpr float backdropScale = 400;

// A name the scene lacks, or an object without that component, is skipped without an error.
template <class Element>
void AddNamed(std::vector<engine::Ref<Element>>& list, const char* name)
{
    if (engine::GameObject* object = engine::Runtime::Current().scene().Find(name))
        if (auto* element = object->GetComponent<Element>())
            list.emplace_back(element);
}

// The game scene's camera looks at the board's centre.
constexpr engine::Vector3 gameBackdropCentre{6.3f, -6.75f, backdropDepth};

engine::SpriteRenderer& CreateBackdrop(engine::Vector3 centre)
{
    engine::GameObject& backdrop = engine::Object::CreateGameObject("ThemeBackdrop");
    backdrop.transform().SetPosition(centre);
    backdrop.transform().SetLocalScale({backdropScale, backdropScale, 1});
    auto& renderer = backdrop.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = WhiteSprite();
    renderer.sortingOrder = -100;
    return renderer;
}

} // namespace

// Each theme adds a row to all three tables, so one index reads one theme; filling the same
// manager twice would double the rows.
void FillThemeTables(ThemeManager& manager)
{
    for (const ThemeColors& theme : Palette::Themes()) {
        manager.textColor.push_back(theme.text);
        manager.darkColor.push_back(theme.dark);
        manager.lightColor.push_back(theme.light);
    }
}

// Made at the first call and shared by every caller, so a tint belongs on the renderer or image,
// not in these pixels.
engine::SpritePtr WhiteSprite()
{
    static const engine::SpritePtr white = [] {
        auto sprite = std::make_shared<engine::Sprite>("white", 4, 4, 4);
        std::fill(sprite->Pixels().begin(), sprite->Pixels().end(), 0xFFFFFFFFu);
        return sprite;
    }();
    return white;
}

void AddGameSceneTheme()
{
    auto& theme = engine::Object::CreateGameObject("ThemeManager").AddComponent<ThemeManager>();
    FillThemeTables(theme);
    theme.darkSprite.emplace_back(CreateBackdrop(gameBackdropCentre));
    for (const char* name : hudTexts)
        AddNamed(theme.texts, name);
    for (const char* name : darkImages)
        AddNamed(theme.darkImage, name);
    for (const char* name : lightImages)
        AddNamed(theme.lightImage, name);
    // A button already listed by name is listed again, which only sets the same colour twice.
    for (engine::UIButton* button : engine::Runtime::Current().scene().FindAll<engine::UIButton>())
        if (auto* image = button->gameObject().GetComponent<engine::UIImage>())
            theme.lightImage.emplace_back(image);
}

void AddClassicSceneTheme(engine::Vector2 cameraCentre)
{
    auto& theme = engine::Object::CreateGameObject("ThemeManager").AddComponent<ThemeManager>();
    FillThemeTables(theme);
    theme.darkSprite.emplace_back(CreateBackdrop({cameraCentre.x, cameraCentre.y, backdropDepth}));
    // GuiTheme reads its colours through ThemeManager::instance, not through the object the two
    // share.
    theme.gameObject().AddComponent<GuiTheme>();
}

} // namespace game
