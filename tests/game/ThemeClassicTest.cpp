// The classic game wears the stored colour theme: its backdrop in the theme's dark colour, its GUI buttons
// in a shade between the dark and light colours; leaving it gives the GUI back its own look.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Gui.h"
#include "game/art/Palette.h"
#include "game/classic/UTetris.h"
#include "game/scenes/ClassicScene.h"
#include "game/title/GuiTheme.h"
#include "tests/game/DrawnSceneTest.h"

namespace game::tests {
namespace {

constexpr int classic = 3;
// GUI points (origin top-left) on 720 x 1280: inside the Start button away from its caption, and a spot
// of the Start screen where nothing is drawn.
constexpr float startButtonX = 268, startButtonY = 608;
constexpr float emptyX = 600, emptyY = 300;

class ThemeClassicTest : public DrawnSceneTest {};

TEST_F(ThemeClassicTest, EveryThemeColoursTheBackdropAndTheButtons)
{
    for (int theme = 0; theme < static_cast<int>(Palette::Themes().size()); ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        engine::Settings::SetInt(SavedKeys::themeIndex, theme);
        Start(classic, 3);
        auto picture = Shot("classic" + std::to_string(theme));
        const ThemeColors& colors = Palette::Theme(theme);
        EXPECT_LE(picture->AtTopLeft(emptyX, emptyY).DistanceTo(Rgb::Of(colors.dark)), 6)
            << picture->AtTopLeft(emptyX, emptyY) << " is not the dark colour " << Rgb::Of(colors.dark);
        const Rgb button = Rgb::Of(GuiTheme::StyleOf(colors).button);
        EXPECT_LE(picture->AtTopLeft(startButtonX, startButtonY).DistanceTo(button), 6)
            << picture->AtTopLeft(startButtonX, startButtonY) << " is not the button shade " << button;
    }
}

TEST_F(ThemeClassicTest, ButtonsAreRoundedAndRaisedWithTheirCaptionInDarkInk)
{
    for (int theme = 0; theme < static_cast<int>(Palette::Themes().size()); ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        engine::Settings::SetInt(SavedKeys::themeIndex, theme);
        Start(classic, 3);
        auto picture = Shot("raised" + std::to_string(theme));
        const ThemeColors& colors = Palette::Theme(theme);
        const engine::Gui::Style style = GuiTheme::StyleOf(colors);
        // The Start button at (260, 600, 200, 80): its very corner is the backdrop, its bottom edge the lip.
        EXPECT_LE(picture->AtTopLeft(260, 600).DistanceTo(Rgb::Of(colors.dark)), 12) << "a square corner";
        EXPECT_LE(picture->AtTopLeft(360, 677).DistanceTo(Rgb::Of(style.buttonLip)), 12) << "no lip";
        int inked = 0;
        for (int y = 620; y < 655; ++y)
            for (int x = 320; x < 400; ++x)
                inked += picture->AtTopLeft(static_cast<float>(x), static_cast<float>(y)).DistanceTo(Rgb::Of(style.buttonText)) < 60;
        EXPECT_GT(inked, 40) << "the caption is not in the dark ink";
    }
}

// The pieces are the game's own orange tile with a white number in every theme, so they read as the game's
// blocks on any backdrop.
TEST_F(ThemeClassicTest, PiecesAreTheGamesOrangeTileWithAWhiteNumberInEveryTheme)
{
    for (int theme = 0; theme < static_cast<int>(Palette::Themes().size()); ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        engine::Settings::SetInt(SavedKeys::themeIndex, theme);
        Start(classic, 3);
        auto* game = runtime->scene().Find("UTetris")->GetComponent<UTetris>();
        Tap({360, 640});
        ASSERT_TRUE(game->bStart) << "the Start button";
        game->bPause = true;
        game->aTable[15][0] = 1;
        Frames(2);
        auto picture = Shot("piece" + std::to_string(theme));
        // The cell at (60, 600, 30, 30): its face below the highlight, and its number's white strokes.
        const Rgb tile = Rgb::Of(Palette::NumberColor(12));
        EXPECT_LE(picture->AtTopLeft(64, 620).DistanceTo(tile), 16) << picture->AtTopLeft(64, 620);
        int white = 0;
        for (int y = 602; y < 626; ++y)
            for (int x = 64; x < 86; ++x)
                white += picture->AtTopLeft(static_cast<float>(x), static_cast<float>(y)).DistanceTo(Rgb{255, 255, 255}) < 60;
        EXPECT_GT(white, 6) << "the number is not white";
    }
}

TEST_F(ThemeClassicTest, AStoredThemeWithNoRowGivesThemeZero)
{
    engine::Settings::SetInt(SavedKeys::themeIndex, 99);
    Start(classic, 3);
    auto picture = Shot("classic99");
    EXPECT_LE(picture->AtTopLeft(emptyX, emptyY).DistanceTo(Rgb::Of(Palette::Theme(0).dark)), 6);
}

// A scene of one GUI box over the whole screen, drawn in whatever colours the GUI has.
class FullScreenBox : public engine::Component {
public:
    void OnGUI() override { engine::Gui::Box({0, 0, 720, 1280}, ""); }
};

void BuildBoxScene() { engine::Object::CreateGameObject("Box").AddComponent<FullScreenBox>(); }

TEST_F(ThemeClassicTest, LeavingTheClassicGameGivesTheGuiItsOwnLookBack)
{
    runtime->scenes().SetBuildList({{"Box", BuildBoxScene}, {"Classic", BuildClassicScene}});
    engine::Settings::SetInt(SavedKeys::themeIndex, 2);
    Start(0, 3);
    const Rgb before = Shot("before")->AtTopLeft(emptyX, emptyY);

    engine::SceneManager::LoadScene(1);
    Frames(3);
    const Rgb themed = Shot("themed")->AtTopLeft(startButtonX, startButtonY);
    EXPECT_LE(themed.DistanceTo(Rgb::Of(GuiTheme::StyleOf(Palette::Theme(2)).button)), 6) << themed;

    engine::SceneManager::LoadScene(0);
    Frames(3);
    EXPECT_EQ(Shot("after")->AtTopLeft(emptyX, emptyY).DistanceTo(before), 0);
}

} // namespace
} // namespace game::tests
