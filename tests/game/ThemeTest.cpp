/*
 * Checks that a ThemeManager paints the elements it lists from the table row picked by the stored
 * theme number. The first tests use a small hand-built scene, the later ones the domino and number
 * scenes and a choice made on the title. The scene builder leaves its element pointers in a shared
 * variable, so a test has to start the scene before it reads them, and the next start replaces
 * them. The theme number goes into the settings before the start, because a running manager does
 * not read it again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Settings.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/art/Palette.h"
#include "game/save/SavedKeys.h"
#include "game/title/ThemeManager.h"
#include "tests/game/TitleTestScene.h"

namespace game::tests {
namespace {

using engine::Color;
using engine::Settings;

const Color red{1, 0, 0, 1};
const Color green{0, 1, 0, 1};
const Color blue{0, 0, 1, 1};
// Differs from the table colours in alpha as well as in hue, so an element that was painted cannot
// pass for one left alone.
const Color grey{0.5f, 0.5f, 0.5f, 0.5f};

// A scene holding a theme manager with three themes and one element of each kind, plus one that it lists
// as both dark and light, and one it does not list at all.
struct ThemedScene {
    engine::UIText* text = nullptr;
    engine::UIImage* dark = nullptr;
    engine::UIImage* light = nullptr;
    engine::UIImage* both = nullptr;
    engine::UIImage* unlisted = nullptr;
    engine::SpriteRenderer* darkSprite = nullptr;
    engine::SpriteRenderer* lightSprite = nullptr;
};

// Null until the scene is first built; after that it leads to the elements of the latest build.
ThemedScene* built = nullptr;

void BuildThemedScene()
{
    // Static because the build list takes a plain function with no way to return the elements; the
    // struct has to outlive the call for the tests to read it.
    static ThemedScene scene;
    built = &scene;
    // The tables and lists below are filled after the component is added, so the colours the tests
    // expect can only be applied later than AddComponent.
    auto& theme = engine::Object::CreateGameObject("ThemeManager").AddComponent<ThemeManager>();
    theme.textColor = {red, green, blue};
    theme.darkColor = {Color{0.1f, 0, 0, 1}, Color{0, 0.1f, 0, 1}, Color{0, 0, 0.1f, 1}};
    // The light rows have alpha 0.8 against 1 in the dark rows and 0.5 in grey, so a comparison
    // also shows whose alpha an element ended with.
    theme.lightColor = {Color{0.9f, 0, 0, 0.8f}, Color{0, 0.9f, 0, 0.8f}, Color{0, 0, 0.9f, 0.8f}};
    auto image = [](const char* name) {
        auto& made = engine::Object::CreateGameObject(name).AddComponent<engine::UIImage>();
        made.color = grey;
        return &made;
    };
    scene.text = &engine::Object::CreateGameObject("text").AddComponent<engine::UIText>();
    scene.dark = image("dark");
    scene.light = image("light");
    scene.both = image("both");
    scene.unlisted = image("unlisted");
    scene.darkSprite = &engine::Object::CreateGameObject("darkSprite").AddComponent<engine::SpriteRenderer>();
    scene.lightSprite = &engine::Object::CreateGameObject("lightSprite").AddComponent<engine::SpriteRenderer>();
    theme.texts = {scene.text};
    theme.darkImage = {scene.dark, scene.both};
    theme.lightImage = {scene.light, scene.both};
    theme.darkSprite = {scene.darkSprite};
    theme.lightSprite = {scene.lightSprite};
}

class ThemeTest : public TitleSceneTest {
protected:
    void StartThemedScene()
    {
        // Replaces the build list, so index 0 means this scene here and not the title.
        runtime->scenes().SetBuildList({{"Themed", BuildThemedScene}});
        StartScene(0);
    }
};

TEST_F(ThemeTest, StoredThemeColoursEveryListedElement)
{
    struct Case {
        std::optional<int> stored;
        int row;
    };
    // No stored theme, each theme, and numbers with no row in the tables (an old or edited settings file).
    for (const Case& c : {Case{std::nullopt, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 0}, Case{-1, 0},
                          Case{1000000, 0}}) {
        // The -99 is only the trace label for the case with nothing stored; it is never written to
        // the settings.
        SCOPED_TRACE(c.stored.value_or(-99));
        // Removes the number the previous case stored, so the case without a stored theme does not
        // depend on its place in the list.
        Settings::DeleteAll();
        if (c.stored)
            Settings::SetInt(SavedKeys::themeIndex, *c.stored);
        StartThemedScene();
        const ThemeManager& theme = *ThemeManager::instance;
        auto row = static_cast<size_t>(c.row);
        // The index holds the row in use, not the stored number: with three rows, a stored 3 is
        // one past the last row, 2, and gives 0, as does -1.
        EXPECT_EQ(theme.themeIndex, c.row);
        EXPECT_EQ(built->text->color, theme.textColor[row]);
        EXPECT_EQ(built->dark->color, theme.darkColor[row]);
        EXPECT_EQ(built->light->color, theme.lightColor[row]);
        EXPECT_EQ(built->darkSprite->color, theme.darkColor[row]);
        EXPECT_EQ(built->lightSprite->color, theme.lightColor[row]);
        // Listed as dark and as light, it ends light: the light list comes second. Alpha is replaced too.
        EXPECT_EQ(built->both->color, theme.lightColor[row]);
        EXPECT_EQ(built->unlisted->color, grey);
    }
}

TEST_F(ThemeTest, NumberIsReadOnceOnCreation)
{
    Settings::SetInt(SavedKeys::themeIndex, 1);
    StartThemedScene();
    // Stored while the scene runs: three frames later the index is still 1 and the text still
    // green, the colour of row 1, not the blue of row 2.
    Settings::SetInt(SavedKeys::themeIndex, 2);
    Frames(3);
    EXPECT_EQ(ThemeManager::instance->themeIndex, 1);
    EXPECT_EQ(built->text->color, green);
}

TEST_F(ThemeTest, EmptyTablesAndListsChangeNothing)
{
    runtime->scenes().SetBuildList({{"Bare", [] {
                                        engine::Object::CreateGameObject("ThemeManager").AddComponent<ThemeManager>();
                                        auto& image = engine::Object::CreateGameObject("image")
                                                          .AddComponent<engine::UIImage>();
                                        image.color = grey;
                                    }}});
    Settings::SetInt(SavedKeys::themeIndex, 2);
    StartScene(0);
    // With no rows at all even a stored 2 is out of range, so the index falls back to 0, and
    // nothing may be read from row 0 either.
    EXPECT_EQ(ThemeManager::instance->themeIndex, 0);
    EXPECT_EQ(Find("image")->GetComponent<engine::UIImage>()->color, grey);
}

// The game scenes wear the stored theme: HUD texts, bars and backdrop, buttons and panels.
TEST_F(ThemeTest, GameScenesWearTheStoredTheme)
{
    for (int scene : {domino, number}) {
        for (int n = 0; n < static_cast<int>(Palette::Themes().size()); ++n) {
            SCOPED_TRACE("scene " + std::to_string(scene) + " theme " + std::to_string(n));
            // Marks the tutorial as seen; its caption object must still exist and wear the theme.
            Settings::SetInt(SavedKeys::tutrial, 1);
            Settings::SetInt(SavedKeys::themeIndex, n);
            StartScene(scene);
            const ThemeColors& theme = Palette::Theme(n);
            for (const char* label : {"scoreLabel", "bestScoreLabel", "totalCoinsNumText", "textExchangeNum",
                                      "textDelNum"})
                EXPECT_EQ(Find(label)->GetComponent<engine::UIText>()->color, theme.text) << label;
            EXPECT_EQ(Find("ThemeBackdrop")->GetComponent<engine::SpriteRenderer>()->color, theme.dark);
            for (const char* bar : {"TopBar", "ToolBar"})
                EXPECT_EQ(Find(bar)->GetComponent<engine::UIImage>()->color, theme.dark) << bar;
            for (const char* element : {"PickTools0", "PickTools1", "ShowPause", "pausePanel", "gameoverPanel"})
                EXPECT_EQ(Find(element)->GetComponent<engine::UIImage>()->color, theme.light) << element;
            // The tutorial's caption is HUD text on a dark plate.
            EXPECT_EQ(Find("hintText")->GetComponent<engine::UIText>()->color, theme.text);
            // The plate is an image on the same object as the caption, so one name gives both
            // components.
            EXPECT_EQ(Find("hintText")->GetComponent<engine::UIImage>()->color, theme.dark);
        }
    }
}

// The choice passes from scene to scene only through the settings: the click on the title stores
// 1, and the manager created with the number scene reads it.
TEST_F(ThemeTest, ThemeChosenOnTheTitleShowsInTheNextGame)
{
    Settings::SetInt(SavedKeys::tutrial, 1);
    StartScene(title);
    Click("SetTheme1");
    Click("LoadScene2");
    SettleLoad();
    // Stops here if the load went elsewhere, since the label looked up below belongs to the game
    // scene.
    ASSERT_EQ(ActiveScene(), number);
    EXPECT_EQ(ThemeManager::instance->themeIndex, 1);
    EXPECT_EQ(Find("scoreLabel")->GetComponent<engine::UIText>()->color, Palette::Theme(1).text);
}

} // namespace
} // namespace game::tests
