// The headless picture is drawn again only where something changed since the last frame. Frame after frame of
// the busy scenes (drops, merges in flight, falls, panels popping open and closing, the title and the load of
// a game from it, the sparks, points and banners of a chain, the danger warning, a last skin clearing) it must
// hold exactly the pixels a whole redraw of the same scene gives. (The classic game
// draws through the immediate-mode GUI, over which the scene is drawn whole every frame.)

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneLayer.h"
#include "engine/render/SceneRenderer.h"
#include "game/board/Block.h"
#include "game/board/BlockCreator.h"
#include "game/board/GameDate.h"
#include "game/board/MainControl.h"
#include "game/board/MapManager.h"
#include "game/scenes/GameScene.h"
#include "tests/game/DrawnSceneTest.h"
#include "tests/game/GameSetup.h"

namespace game::tests {
namespace {

class DrawChangesTest : public DrawnSceneTest {
protected:
    void SetUp() override
    {
        DrawnSceneTest::SetUp();
        reference = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(reference, nullptr);
        referenceTarget = SDL_CreateSoftwareRenderer(reference);
        ASSERT_NE(referenceTarget, nullptr);
        wholeRedraw = std::make_unique<engine::SceneRenderer>(referenceTarget);
    }
    void TearDown() override
    {
        wholeRedraw.reset();
        SDL_DestroyRenderer(referenceTarget);
        SDL_FreeSurface(reference);
        DrawnSceneTest::TearDown();
    }

    // Runs frames, each compared with a whole redraw of the scene.
    void Compared(int frames)
    {
        for (int i = 0; i < frames && !runtime->HasQuit(); ++i) {
            const int scene = runtime->scenes().active;
            runtime->RunFrame();
            // A frame that ends in a scene load drew the scene that was left.
            if (runtime->scenes().active == scene)
                ExpectSameAsWholeRedraw();
        }
    }
    void ComparedSeconds(double s) { Compared(static_cast<int>(s * 60)); }
    void Input(engine::InputEvent::Type type, engine::Vector2 at)
    {
        runtime->PushEvent({type, 0, at, engine::Key::Escape});
        Compared(1);
    }
    void ComparedSwipe(engine::Vector2 direction)
    {
        const engine::Vector2 centre{360, 640};
        Input(engine::InputEvent::Type::PointerDown, centre);
        Input(engine::InputEvent::Type::PointerUp, {centre.x + direction.x * 120, centre.y + direction.y * 120});
    }
    void ComparedClick(const std::string& name)
    {
        for (engine::UIButton* button : runtime->scene().FindAll<engine::UIButton>())
            if (button->gameObject().name == name && button->IsClickable()) {
                const engine::Vector2 at = button->ScreenRect().Center();
                Input(engine::InputEvent::Type::PointerDown, at);
                Input(engine::InputEvent::Type::PointerUp, at);
                return;
            }
        ADD_FAILURE() << "no clickable button " << name;
    }
    // A few drops, moved and turned between them, each let settle.
    void ComparedDrops()
    {
        const engine::Vector2 left{-1, 0}, right{1, 0}, up{0, 1}, down{0, -1};
        const std::vector<std::vector<engine::Vector2>> moves = {
            {}, {left}, {left, left}, {right}, {right, right}, {up, left, left, left}};
        for (const auto& before : moves) {
            for (engine::Vector2 move : before)
                ComparedSwipe(move);
            ComparedSwipe(down);
            ComparedSeconds(2);
        }
    }

    // The piece in play becomes a single block of value; the column it stands over.
    // Makes the piece one block of VALUE; the column it stands in.
    static int SingleBlockPiece(int value)
    {
        GameSetup setup = GameSetup::Now();
        setup.shape = 0;
        setup.piece = {value};
        setup.Load();
        return GameSetup::Scene().table->Game().GetPiece().CellOf(1).x;
    }

    // Blocks of a value put on the board at cells, as a resumed save would.
    static void PlaceBlocks(const std::vector<std::array<int, 3>>& blocks)
    {
        GameSetup setup = GameSetup::Now();
        for (const auto& [x, y, value] : blocks)
            setup.cells[static_cast<size_t>(x)][static_cast<size_t>(y)] = value;
        setup.Load();
    }

    void ExpectSameAsWholeRedraw()
    {
        ++frame;
        auto& platform = dynamic_cast<engine::SdlPlatform&>(runtime->platformLayer());
        std::vector<uint32_t> drawn(720 * 1280);
        ASSERT_EQ(SDL_RenderReadPixels(platform.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, drawn.data(), 720 * 4),
                  0);
        // The camera's colour behind everything, the backdrop without a camera.
        SDL_Color behind = engine::SceneLayer::Backdrop;
        if (const engine::Camera* camera = runtime->scene().FindActive<engine::Camera>()) {
            const Rgb c = Rgb::Of(camera->backgroundColor);
            behind = {static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b), 255};
        }
        SDL_SetRenderDrawColor(referenceTarget, behind.r, behind.g, behind.b, 255);
        SDL_RenderClear(referenceTarget);
        wholeRedraw->Draw(runtime->scene());
        SDL_RenderFlush(referenceTarget);
        int differing = 0;
        int firstX = -1;
        int firstY = -1;
        for (int y = 0; y < 1280; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(reference->pixels) +
                                                                y * reference->pitch);
            for (int x = 0; x < 720; ++x)
                if (row[x] != drawn[static_cast<size_t>(y * 720 + x)] && differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
        }
        EXPECT_EQ(differing, 0) << "frame " << frame << ": first at " << firstX << ", " << firstY
                                << " (from the top)";
    }

    SDL_Surface* reference = nullptr;
    SDL_Renderer* referenceTarget = nullptr;
    std::unique_ptr<engine::SceneRenderer> wholeRedraw;
    int frame = 0;
};

TEST_F(DrawChangesTest, DominoDropsAndItsPanelsLookAsAWholeRedraw)
{
    runtime->StartScene(1);
    Compared(30);
    ComparedDrops();
    for (const char* panel : {"ShowHelpPanel", "ShowStore", "ShowPause"}) {
        SCOPED_TRACE(panel);
        ComparedClick(panel);
        ComparedSeconds(1);
        if (std::string(panel) != "ShowPause")
            ComparedClick(std::string("Close:") + (std::string(panel) == "ShowStore" ? "storePanel" : "helpPanel"));
        ComparedSeconds(1);
    }
}

TEST_F(DrawChangesTest, NumberMergesAndFallsLookAsAWholeRedraw)
{
    runtime->StartScene(2);
    Compared(30);
    ComparedDrops();
    ComparedClick("PickTools1");
    Compared(20);
}

TEST_F(DrawChangesTest, AChainWithTheDangerWarningUpLooksAsAWholeRedraw)
{
    runtime->StartScene(2);
    Compared(30);
    // The piece, a 0, is moved over column 3 and dropped beside two 0s with two 1s on them: whichever of the 0s
    // survives as a 1, the 1s reach it, a chain of two with sparks, points and the chain banner. A tower on the
    // right stands in the top row all the while, so the danger warning pulses.
    for (int column = SingleBlockPiece(0); column < 3; ++column)
        ComparedSwipe({1, 0});
    std::vector<std::array<int, 3>> blocks{{1, 0, 0}, {2, 0, 0}, {1, 1, 1}, {2, 1, 1}};
    for (int y = 0; y < GameDate::height; ++y)
        blocks.push_back({GameDate::width - 1, y, 20 + y % 2});
    PlaceBlocks(blocks);
    Compared(40);
    ComparedSwipe({0, -1});
    ComparedSeconds(3);
    int left = 0;
    for (int x = 0; x < GameDate::width - 1; ++x)
        for (int y = 0; y < GameDate::height; ++y)
            left += MapManager::instance->BlockAt(x, y) != nullptr;
    EXPECT_EQ(left, 1) << "the chain did not play";
}

TEST_F(DrawChangesTest, TheLastSkinClearingLooksAsAWholeRedraw)
{
    runtime->StartScene(1);
    Compared(30);
    const int last = static_cast<int>(MainControl::instance->skins.size()) - 1;
    const int column = SingleBlockPiece(last);
    ASSERT_GE(column, 1);
    PlaceBlocks({{column - 1, 0, last}, {column + 1, 0, last}});
    Compared(40);
    ComparedSwipe({0, -1});
    ComparedSeconds(2);
    for (int x = 0; x < GameDate::width; ++x)
        EXPECT_EQ(MapManager::instance->BlockAt(x, 0), nullptr) << "the last skin did not clear at " << x;
}

TEST_F(DrawChangesTest, TheTitleAndTheGameItStartsLookAsAWholeRedraw)
{
    runtime->StartScene(0);
    ComparedSeconds(2);
    ComparedClick("LoadScene2");
    ComparedSeconds(2);
}

} // namespace
} // namespace game::tests
