// Every scene drawn headless, as a player would see it: the picture is not blank, and the board, the HUD's
// labels and an open panel are drawn where the layout and the camera put them.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessPlatform.h"
#include "engine/services/Services.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/board/MapManager.h"
#include "game/save/SavedKeys.h"
#include "game/scenes/BuildList.h"
#include "tests/engine/TempDir.h"

namespace game::tests {
namespace {

struct Rgb {
    int r, g, b;
    int Brightness() const { return (r + g + b) / 3; }
    int DistanceTo(Rgb o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// A screenshot read back, addressed as the game addresses the screen (origin bottom-left, y up).
class Picture {
public:
    explicit Picture(const std::filesystem::path& file)
    {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture()
    {
        if (surface)
            SDL_FreeSurface(surface);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool Loaded() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    Rgb At(float x, float y) const
    {
        int column = std::clamp(static_cast<int>(x), 0, surface->w - 1);
        int row = std::clamp(surface->h - 1 - static_cast<int>(y), 0, surface->h - 1);
        uint32_t p = static_cast<const uint32_t*>(surface->pixels)[row * (surface->pitch / 4) + column];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
    // Distinct colours in the picture, sampled on a grid.
    size_t Colours() const
    {
        std::set<int> seen;
        for (int y = 0; y < surface->h; y += 4)
            for (int x = 0; x < surface->w; x += 4) {
                Rgb c = At(static_cast<float>(x), static_cast<float>(y));
                seen.insert(c.r << 16 | c.g << 8 | c.b);
            }
        return seen.size();
    }
    // Pixels of the rectangle (y up) that stand out from the colour at its corner by more than 150.
    int InkIn(engine::Rect rect) const
    {
        Rgb ground = At(rect.x + 1, rect.y + 1);
        int ink = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
                if (At(static_cast<float>(x), static_cast<float>(y)).DistanceTo(ground) > 150)
                    ++ink;
        return ink;
    }

private:
    SDL_Surface* surface = nullptr;
};

class ArtScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Debug::SetEcho(false);
        std::string error;
        ASSERT_TRUE(engine::DataDirectory::Set(dir.Path(), error)) << error;
        engine::Settings::Reset();
        engine::Settings::SetInt(SavedKeys::tutrial, 1);
        engine::Services::Reset();
        auto platform = engine::HeadlessPlatform::Create(error);
        ASSERT_NE(platform, nullptr) << error;
        runtime = std::make_unique<engine::Runtime>(std::move(platform), true);
        runtime->scenes().SetBuildList(BuildList());
    }
    void TearDown() override
    {
        runtime.reset();
        engine::Services::Reset();
        engine::Settings::Reset();
        engine::DataDirectory::Reset();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            runtime->RunFrame();
    }
    std::filesystem::path Shot(const std::string& name)
    {
        std::filesystem::path file = dir / (name + ".png");
        EXPECT_TRUE(runtime->SaveLastFrame(file)) << name;
        return file;
    }
    void Click(const std::string& name)
    {
        engine::GameObject* object = runtime->scene().Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<engine::UIButton>();
        ASSERT_NE(button, nullptr) << name;
        engine::Rect r = button->ScreenRect();
        engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        runtime->PushEvent({engine::InputEvent::Type::PointerDown, 0, centre, engine::Key::Escape});
        runtime->RunFrame();
        runtime->PushEvent({engine::InputEvent::Type::PointerUp, 0, centre, engine::Key::Escape});
        runtime->RunFrame();
    }
    engine::Rect RectOf(const std::string& name)
    {
        engine::GameObject* object = runtime->scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        EXPECT_NE(rect, nullptr) << name;
        return rect ? rect->ScreenRect() : engine::Rect{};
    }

    engine::tests::TempDir dir;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(ArtScreensTest, EverySceneDrawsAPictureThatIsNotBlank)
{
    for (int scene = 0; scene < 4; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        runtime->StartScene(scene);
        Frames(40);
        Picture picture(Shot("scene" + std::to_string(scene)));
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
        runtime->StartScene(scene);
        Frames(40);
        Picture before(Shot("before" + std::to_string(scene)));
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
            EXPECT_GT(before.InkIn(RectOf(label)), 20) << label;
        // The tool buttons stand on the tool bar.
        for (const char* tool : {"PickTools0", "PickTools1"}) {
            engine::Rect r = RectOf(tool);
            EXPECT_GT(before.At(r.x + r.width / 2, r.y + r.height * 0.8f).Brightness(), 150) << tool;
        }

        // The pause panel, once it has popped open, covers the middle of the screen with its light card.
        Click("ShowPause");
        Frames(60);
        Picture paused(Shot("paused" + std::to_string(scene)));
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
