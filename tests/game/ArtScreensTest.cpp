// Every scene drawn headless, as a player would see it: the picture is not blank, and the board, the HUD's
// labels and an open panel are drawn where the layout and the camera put them.

#include <utility>

#include "engine/render/Camera.h"
#include "game/board/MapManager.h"
#include "tests/game/DrawnSceneTest.h"

namespace game::tests {
namespace {

class ArtScreensTest : public DrawnSceneTest {};

TEST_F(ArtScreensTest, EverySceneDrawsAPictureThatIsNotBlank)
{
    for (int scene = 0; scene < 4; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        Start(scene);
        const auto shot = Shot("scene" + std::to_string(scene));
        const Picture& picture = *shot;
        ASSERT_TRUE(picture.Loaded());
        EXPECT_EQ(picture.Width(), 720);
        EXPECT_EQ(picture.Height(), 1280);
        EXPECT_GT(picture.Colours(), 40u) << "a plain fill, not the scene";
    }
}

TEST_F(ArtScreensTest, TheBoardTheHudAndAnOpenPanelLandWhereTheLayoutPutsThem)
{
    for (int scene : {1, 2}) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        Start(scene);
        const auto beforeShot = Shot("before" + std::to_string(scene));
        const Picture& before = *beforeShot;
        ASSERT_TRUE(before.Loaded());

        // The board: a cell's centre shows its tile, lighter than the backdrop beside the board.
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(MapManager::instance, nullptr);
        for (auto [x, y] : {std::pair{0, 0}, std::pair{6, 0}, std::pair{3, 5}, std::pair{0, 7}}) {
            engine::Vector2 cell = camera->WorldToScreenPoint(MapManager::instance->CellPosition(x, y));
            engine::Vector2 outside = camera->WorldToScreenPoint(MapManager::instance->CellPosition(-1, y));
            EXPECT_GT(before.At(cell.x, cell.y).Brightness(), before.At(outside.x, outside.y).Brightness())
                << "cell " << x << "," << y;
        }
        // The HUD: the score, the coins and the prices are drawn inside their rectangles.
        for (const char* label : {"scoreLabel", "bestScoreLabel", "totalCoinsNumText", "textExchangeNum", "textDelNum"})
            {
            const engine::Rect r = RectOf(label);
            EXPECT_GT(before.InkIn(r, before.At(r.x + 1, r.y + 1)), 20) << label;
        }
        // The tool buttons stand on the tool bar.
        for (const char* tool : {"PickTools0", "PickTools1"}) {
            engine::Rect r = RectOf(tool);
            EXPECT_GT(before.At(r.x + r.width / 2, r.y + r.height * 0.8f).Brightness(), 150) << tool;
        }

        // The pause panel, once it has popped open, covers the middle of the screen with its light card.
        Click("ShowPause");
        Frames(60);
        const auto pausedShot = Shot("paused" + std::to_string(scene));
        const Picture& paused = *pausedShot;
        engine::Rect panel = RectOf("pausePanel");
        EXPECT_NEAR(panel.x + panel.width / 2, 360, 1);
        EXPECT_GT(panel.width, 300) << "open at its full size";
        engine::Vector2 inside{panel.x + panel.width / 2, panel.y + panel.height * 0.72f};
        EXPECT_GT(paused.At(inside.x, inside.y).Brightness(), 170);
        EXPECT_GT(paused.At(inside.x, inside.y).Brightness(), before.At(inside.x, inside.y).Brightness() + 40);
        EXPECT_LT(paused.At(panel.x - 20, 640).Brightness(), 150) << "the board still shows beside the panel";
    }
}

} // namespace
} // namespace game::tests
