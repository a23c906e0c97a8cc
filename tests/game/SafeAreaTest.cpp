// A phone with a notch and a home indicator: every control and number of every scene inside the safe area,
// the board between the bars, and the classic game on the safe rectangle as its screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Platform.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Gui.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/board/MapManager.h"
#include "game/classic/UTetris.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/BuildList.h"
#include "game/screens/UIManager.h"
#include "tests/game/SceneTest.h"

namespace game::tests {
namespace {

constexpr int title = 0, domino = 1, number = 2, classic = 3;

// A 390 x 844 phone with 59 points of notch and 34 of home indicator: a screen 1558 high whose top 109 and
// bottom 63 pixels are covered.
constexpr float screenHeight = 1558;
constexpr engine::Rect safe{0, 63, 720, 1386};

class NotchedPhone : public engine::Platform {
public:
    float ScreenHeight() const override { return screenHeight; }
    engine::Rect SafeArea() const override { return safe; }
};

std::string Describe(engine::Rect r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

bool Inside(engine::Rect inner, engine::Rect outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

class SafeAreaTest : public SceneTest {
protected:
    SafeAreaTest() : SceneTest(5) {}

    std::unique_ptr<engine::Platform> MakePlatform() override { return std::make_unique<NotchedPhone>(); }
    void PrepareRun() override
    {
        engine::Settings::SetInt(SavedKeys::tutrial, 1);
        engine::Application::SetLocaleOverride("en_US");
        runtime->scenes().SetBuildList(BuildList());
    }

    // Every button a player can press and every text shown now, each inside the safe area.
    void ExpectShownInsideTheSafeArea(const std::string& where)
    {
        int seen = 0;
        for (engine::UIButton* button : runtime->scene().FindAll<engine::UIButton>())
            if (button->IsClickable()) {
                ++seen;
                EXPECT_TRUE(Inside(button->ScreenRect(), safe))
                    << where << ": button " << button->gameObject().name << " at " << Describe(button->ScreenRect());
            }
        // A caption's box may be wider than the screen, its text centred in it: its middle and its height count.
        for (engine::UIText* text : runtime->scene().FindAll<engine::UIText>())
            if (text->gameObject().activeInHierarchy() && text->enabled && !text->text.empty()) {
                auto* rect = text->gameObject().GetComponent<engine::RectTransform>();
                ASSERT_NE(rect, nullptr);
                const engine::Rect box = rect->ScreenRect();
                EXPECT_TRUE(Inside({box.Center().x, box.y, 0, box.height}, safe))
                    << where << ": text " << text->gameObject().name << " \"" << text->text << "\" at "
                    << Describe(box);
            }
        EXPECT_GT(seen, 0) << where;
    }
};

TEST_F(SafeAreaTest, EveryControlAndNumberOfEveryScreenStaysInsideTheSafeArea)
{
    // Each screen as a player reaches it: a scene, then the buttons pressed on the way (the ad and the
    // leaderboard are the services' own screens over the game's).
    struct Screen {
        const char* name;
        int scene;
        std::vector<std::string> clicks;
    };
    const std::vector<Screen> screens = {
        {"title", title, {}},
        {"title's settings", title, {"ShowSettings"}},
        {"tutorial", title, {"Help"}},
        {"domino", domino, {}},
        {"number", number, {}},
        {"pause panel", domino, {"ShowPause"}},
        {"pause panel's settings", number, {"ShowPause", "ShowSettings"}},
        {"game's store", number, {"ShowStore"}},
        {"help panel", domino, {"ShowHelpPanel"}},
        {"video ad", domino, {"ShowStore", "ShowRewardAd"}},
        // Last: its screen stays over the scenes that follow until it is closed.
        {"leaderboard", title, {"ShowLeadership"}},
    };
    for (const Screen& screen : screens) {
        StartScene(screen.scene, 30);
        for (const std::string& name : screen.clicks) {
            Click(name);
            Frames(60);
        }
        ExpectShownInsideTheSafeArea(screen.name);
    }
}

TEST_F(SafeAreaTest, TheGameOverPanelStaysInsideTheSafeArea)
{
    StartScene(domino, 30);
    GameOverWith(120);
    ExpectShownInsideTheSafeArea("game over");
}

TEST_F(SafeAreaTest, TheBoardLiesBetweenTheBarsAndTakesTapsWhereItIsDrawn)
{
    StartScene(domino, 30);
    const engine::Rect topBar = runtime->scene().Find("TopBar")->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect toolBar = runtime->scene().Find("ToolBar")->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_EQ(topBar.y + topBar.height, safe.y + safe.height) << "the top bar hangs just below the notch";
    EXPECT_EQ(toolBar.y, safe.y) << "the tool bar stands just above the home indicator";

    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 40) << "the board keeps its scale";
    // The corners of the board and of its spawn rows, a cell's half beyond the outer cells' centres.
    const engine::Vector2 lowest = camera->WorldToScreenPoint(MapManager::instance->CellPosition(0, 0));
    const engine::Vector2 highest = camera->WorldToScreenPoint(MapManager::instance->CellPosition(6, 10));
    const float halfCell = camera->PixelsPerUnit() * 1.125f;
    EXPECT_GE(lowest.y - halfCell, toolBar.y + toolBar.height);
    EXPECT_LE(highest.y + halfCell, topBar.y);
    EXPECT_FLOAT_EQ((lowest.y - halfCell) - (toolBar.y + toolBar.height), topBar.y - (highest.y + halfCell))
        << "centred between the bars";
}

TEST_F(SafeAreaTest, TheClassicGamesScreenIsTheSafeRectangle)
{
    // The design's rectangles on the safe area's W and H (720 x 1386), from its top-left corner 109 down.
    const float top = screenHeight - safe.y - safe.height;
    StartScene(classic);
    auto* tetris = runtime->scene().Find("UTetris")->GetComponent<UTetris>();
    const auto layout = [this] {
        std::vector<engine::Gui::Element> drawn;
        engine::Gui::RecordInto(&drawn);
        Frames(1);
        engine::Gui::RecordInto(nullptr);
        return drawn;
    };
    std::vector<engine::Gui::Element> start = layout();
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(start[0].text, "Start");
    EXPECT_EQ(start[0].topLeftRect.x, 720 / 2 - 100);
    EXPECT_EQ(start[0].topLeftRect.y, top + 1386 / 2 - 40);

    // A game in play, its well empty and a square in its box at the top.
    for (auto& row : tetris->aTable)
        row.assign(UTetris::cCol, 0);
    tetris->curCell = &tetris->aCells[0];
    tetris->nextCell = &tetris->aCells[4];
    tetris->curCellRow = 0;
    tetris->bStart = true;
    std::vector<engine::Gui::Element> game = layout();
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(game[0].text, "Pause");
    EXPECT_EQ(game[0].topLeftRect.x, 720 - 205);
    EXPECT_EQ(game[0].topLeftRect.y, top + 5);
    // Some of the design's elements run a little past the screen's edges ("Right" at W - 30, the rule down the
    // bottom band ends 2 pixels below H); every one starts inside the safe area.
    for (const engine::Gui::Element& element : game) {
        EXPECT_GE(element.topLeftRect.y, top) << element.text;
        EXPECT_LT(element.topLeftRect.y, top + safe.height) << element.text;
    }

    // Presses count from the safe area's corner (origin bottom-left): its bottom band is the lowest fifth of
    // 1386 (up to 63 + 277 on the screen), its top 90 pixels move nothing (from 63 + 1296).
    struct Case {
        float y;
        bool fastDrop;
        bool moved;
    };
    for (const Case c : {Case{330, true, false}, Case{1400, false, false}, Case{800, false, true}}) {
        tetris->fCurSpeed = tetris->curSpeed;
        tetris->fDeltaTime = 0;
        tetris->curCellCol = 3;
        const int column = tetris->curCellCol;
        Press({50, c.y});
        EXPECT_EQ(tetris->fCurSpeed < tetris->curSpeed, c.fastDrop) << "a press at y " << c.y;
        EXPECT_EQ(tetris->curCellCol != column, c.moved) << "a press at y " << c.y;
        Release({50, c.y});
    }
}

} // namespace
} // namespace game::tests
