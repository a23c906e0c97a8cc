// Every scene of the build list drawn headless as a player sees it: a real picture, and the board's blocks,
// the labels, the buttons and an open panel drawn where the layout, the camera and the GUI rectangles put them.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UIText.h"
#include "game/art/Palette.h"
#include "game/board/Block.h"
#include "game/board/GameDate.h"
#include "game/board/MapManager.h"
#include "game/classic/UTetris.h"
#include "tests/game/DrawnSceneTest.h"

namespace game::tests {
namespace {

constexpr int title = 0, domino = 1, number = 2, classic = 3;
const engine::Vector2 left{-1, 0}, right{1, 0}, down{0, -1};

bool Inside(engine::Rect inner, engine::Rect outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

const engine::Rect screen{0, 0, 720, 1280};

class SceneSmokeTest : public DrawnSceneTest {
protected:
    // A few drops with moves between them, each followed by the settle, so several values lie on the board.
    void PlayDrops()
    {
        for (const std::vector<engine::Vector2>& moves : std::vector<std::vector<engine::Vector2>>{
                 {}, {left, left}, {right, right}, {right, right, right}, {left}}) {
            for (engine::Vector2 move : moves)
                Swipe(move);
            Swipe(down);
            Seconds(2.5);
        }
    }

    // The body colour of a block's value in the scene's mode.
    static Rgb BodyOf(int scene, int value)
    {
        return Rgb::Of(scene == domino ? Palette::DominoColor(value) : Palette::NumberColor(value));
    }

    // The value whose body colour is nearest to c.
    static int NearestValue(int scene, Rgb c)
    {
        const int values = scene == domino ? 7 : 20;
        int best = -1, bestDistance = std::numeric_limits<int>::max();
        for (int v = 0; v < values; ++v)
            if (int d = c.DistanceTo(BodyOf(scene, v)); d < bestDistance) {
                best = v;
                bestDistance = d;
            }
        return best;
    }

    // A point of the block's cell low on its face, clear of pips and numbers, where the face's shading passes
    // through the body colour.
    static engine::Vector2 BodyPoint(int x, int y)
    {
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vector2 centre = camera->WorldToScreenPoint(MapManager::instance->CellPosition(x, y));
        return {centre.x, centre.y - 0.3f * GameDate::childHeight * camera->PixelsPerUnit()};
    }
};

TEST_F(SceneSmokeTest, TitleButtonsAndCaptionsLandOnTheirRectangles)
{
    Start(title);
    auto picture = Shot("title");
    EXPECT_GT(picture->Colours(), 40u) << "a plain fill, not the title";

    const Rgb backdrop = Rgb::Of(Palette::Theme(0).dark);
    EXPECT_LE(picture->At(10, 10).DistanceTo(backdrop), 6) << "the backdrop is the theme's dark colour";
    for (const char* name : {"LoadScene1", "LoadScene2", "LoadScene3", "Share", "Rate", "ShowLeadership", "ShowStore",
                             "Help", "SetTheme0", "SetTheme1", "SetTheme2", "SetTheme3"}) {
        const engine::Rect r = RectOf(name);
        EXPECT_TRUE(Inside(r, screen)) << name;
        // The light face of the button just inside its left edge, and nothing drawn left of it.
        EXPECT_GT(picture->At(r.x + r.width * 0.1f, r.y + r.height * 0.6f).DistanceTo(backdrop), 150) << name;
        EXPECT_LE(picture->At(r.x - 12, r.y + r.height * 0.6f).DistanceTo(backdrop), 80) << name << " spills left";
    }
    int captions = 0;
    for (engine::UIText* text : runtime->scene().FindAll<engine::UIText>())
        if (text->gameObject().name == "Caption" && !text->text.empty()) {
            ++captions;
            const engine::Rect r = RectOf(text->gameObject());
            EXPECT_GT(picture->InkIn(r, backdrop), 20) << '"' << text->text << "\" not drawn in its rectangle";
        }
    EXPECT_GE(captions, 9) << "the captions of the play and menu buttons and of the themes";
}

TEST_F(SceneSmokeTest, BlocksLabelsAndTheNotEnoughCoinsPanelLandWhereTheLayoutPutsThem)
{
    for (int scene : {domino, number}) {
        SCOPED_TRACE(scene == domino ? "domino" : "number");
        engine::Settings::SetInt(SavedKeys::CoinsNum, 0);
        Start(scene);
        PlayDrops();
        auto board = Shot("board" + std::to_string(scene));
        EXPECT_GT(board->Colours(), 40u);

        // Every block on the board shows its own value's body colour at its cell.
        int blocks = 0;
        for (int x = 0; x < GameDate::width; ++x)
            for (int y = 0; y < GameDate::height; ++y)
                if (const Block* block = MapManager::instance->BlockAt(x, y)) {
                    ++blocks;
                    const engine::Vector2 at = BodyPoint(x, y);
                    EXPECT_EQ(NearestValue(scene, board->At(at.x, at.y)), block->colorIndex)
                        << "cell " << x << "," << y << " drawn " << board->At(at.x, at.y);
                }
        EXPECT_GE(blocks, 6) << "several values on the board";

        // The top bar's and the tool bar's labels lie on the screen and are drawn inside their rectangles.
        for (const char* label : {"scoreLabel", "bestScoreLabel", "totalCoinsNumText", "textExchangeNum", "textDelNum"}) {
            const engine::Rect r = RectOf(label);
            EXPECT_TRUE(Inside(r, screen)) << label;
            EXPECT_GT(board->InkIn(r, board->At(r.x + 1, r.y + 1)), 20) << label;
        }

        // No coins: the exchange tool opens the not-enough-coins panel, centred, its light card over the board
        // and its title drawn inside it. The card's face is read beside the watch button, which stands on the
        // centre line.
        Click("PickTools0");
        Seconds(1);
        auto open = Shot("poor" + std::to_string(scene));
        engine::GameObject* panel = runtime->scene().Find("poorCoinpanel");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeInHierarchy());
        const engine::Rect card = RectOf("poorCoinpanel");
        EXPECT_NEAR(card.Center().x, 360, 1);
        EXPECT_TRUE(Inside(card, screen));
        const engine::Vector2 facePoint{card.x + card.width * 0.2f, card.y + card.height * 0.4f};
        const Rgb face = open->At(facePoint.x, facePoint.y);
        EXPECT_GT(face.Brightness(), 170) << face;
        EXPECT_GT(face.Brightness(), board->At(facePoint.x, facePoint.y).Brightness() + 40);
        const engine::Rect heading = RectOf("Title", panel);
        EXPECT_TRUE(Inside(heading, card));
        EXPECT_GT(open->InkIn(heading, face), 50) << "the panel's title";
    }
}

TEST_F(SceneSmokeTest, ClassicControlsAndWellLandOnTheirGuiRectangles)
{
    std::vector<engine::Gui::Element> layout;
    engine::Gui::RecordInto(&layout);
    Start(classic, 3);
    engine::Gui::RecordInto(nullptr);
    auto start = Shot("classic-start");
    const Rgb backdrop = Rgb::Of(Palette::Theme(0).dark);
    ASSERT_FALSE(layout.empty());
    const engine::Rect button = layout.front().topLeftRect;
    ASSERT_EQ(layout.front().text, "Start");
    EXPECT_GT(start->AtTopLeft(button.x + 6, button.y + 6).DistanceTo(backdrop), 30) << "the Start button";
    EXPECT_LE(start->AtTopLeft(button.x - 6, button.y + 6).DistanceTo(backdrop), 6) << "nothing left of it";

    // Started, a few pieces down: every box of the well is drawn at its rectangle, filled cells unlike empty ones.
    Tap({360, 640});
    for (int piece = 0; piece < 3; ++piece) {
        runtime->PushEvent({engine::InputEvent::Type::KeyDown, 0, {}, engine::Key::S});
        Seconds(2.5);
        runtime->PushEvent({engine::InputEvent::Type::KeyUp, 0, {}, engine::Key::S});
        Frames(1);
    }
    engine::GameObject* object = runtime->scene().Find("UTetris");
    ASSERT_NE(object, nullptr);
    auto* game = object->GetComponent<UTetris>();
    ASSERT_NE(game, nullptr);
    game->bPause = true;
    layout.clear();
    engine::Gui::RecordInto(&layout);
    Frames(1);
    engine::Gui::RecordInto(nullptr);
    auto well = Shot("classic-well");
    EXPECT_GT(well->Colours(), 10u);

    Rgb empty{}, filled{};
    int filledCells = 0;
    for (int r = 0; r < UTetris::cRow; ++r)
        for (int c = 0; c < UTetris::cCol; ++c) {
            const float x = UTetris::cLeft + UTetris::cSize * c + 4.0f, y = UTetris::cTop + UTetris::cSize * r + 4.0f;
            const Rgb drawn = well->AtTopLeft(x, y);
            EXPECT_GT(drawn.DistanceTo(backdrop), 10) << "well cell " << r << "," << c;
            if (game->aTable[static_cast<size_t>(r)][static_cast<size_t>(c)] != 0) {
                filled = drawn;
                ++filledCells;
            } else {
                empty = drawn;
            }
        }
    ASSERT_GE(filledCells, 8) << "three pieces locked";
    EXPECT_GT(filled.DistanceTo(empty), 20) << "filled " << filled << ", empty " << empty;
    for (const engine::Gui::Element& e : layout) {
        if (!e.text.starts_with("Score:") && !e.text.starts_with("Line:"))
            continue;
        const engine::Rect r = e.topLeftRect;
        // The label's first 200 pixels, turned to the picture's bottom-left origin.
        EXPECT_GT(well->InkIn({r.x, 1280 - r.y - r.height, std::min(r.width, 200.0f), r.height}, backdrop, 120), 20)
            << '"' << e.text << "\" at its rectangle";
    }
}

} // namespace
} // namespace game::tests
