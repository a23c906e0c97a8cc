// A renderer may lose what its render targets held, or every texture with its device (a phone's GPU context
// lost while the game is in the background, a Direct3D device reset). The game runs in a real window (SDL's
// offscreen driver with the software renderer, so no display is needed) and is sent the event SDL sends then:
// what it shows next must be what a whole redraw shows, drawn with textures made again.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Target.h"
#include "engine/platform/WindowPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Gui.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "tests/engine/OffscreenVideo.h"
#include "tests/engine/TempDir.h"

namespace engine::tests {
namespace {

// A line of the immediate-mode GUI, whose font has a texture of its own.
class Caption : public Component {
public:
    void OnGUI() override { Gui::Label({20, 20, 400, 40}, "Merge three"); }
};

// Frames played before the event: long enough for the backdrop to settle into the kept back picture.
constexpr int framesBefore = 40;
// Frames after it, the piece moving in each.
constexpr int framesAfter = 3;

// The piece's place in a frame counted from the event (negative before it): it slides until the last frame.
Vector3 PiecePlace(int frame)
{
    const int step = std::min(frame, framesAfter);
    return {-1.5f + 0.25f * static_cast<float>(step), 0.5f, 0};
}

// A screenshot's pixels, as 0xAARRGGBB words.
std::vector<uint32_t> PixelsOf(const std::filesystem::path& file)
{
    std::vector<uint32_t> pixels;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    SDL_Surface* picture = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (picture) {
        for (int y = 0; y < picture->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(picture->pixels) +
                                                                y * picture->pitch);
            pixels.insert(pixels.end(), row, row + picture->w);
        }
        SDL_FreeSurface(picture);
    }
    if (loaded)
        SDL_FreeSurface(loaded);
    return pixels;
}

// What one run showed last and what it made along the way.
struct Played {
    std::vector<uint32_t> shot;
    // Times the piece's painter ran, and text textures made, before the event and by the end.
    int paintsBefore = 0;
    int paintsAfter = 0;
    int textsBefore = 0;
    int textsAfter = 0;
};

// Opens SDL's offscreen window, and keeps hold of the scene layer the window makes.
class RenderResetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (Target::InPage)
            GTEST_SKIP() << "a page has no offscreen window";
        video.emplace();
        SdlPlatform::SetSceneLayerFactory([this](SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* pixels) {
            auto made = std::make_unique<SceneLayer>(renderer, window != nullptr, pixels);
            layer = made.get();
            return made;
        });
    }
    void TearDown() override
    {
        SdlPlatform::SetSceneLayerFactory(
            [](SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* pixels) -> std::unique_ptr<SdlLayer> {
                return std::make_unique<SceneLayer>(renderer, window != nullptr, pixels);
            });
    }

    // Plays a scene with a tile, a painted piece (drawn scaled), a world label, a UI text and a GUI caption;
    // sends the event, if any, before frame 0, and takes the last frame. A run that starts at the last frame
    // draws it anew.
    Played Play(std::optional<Uint32> event, int firstFrame = -framesBefore)
    {
        Played run;
        std::string error;
        std::unique_ptr<WindowPlatform> window = WindowPlatform::Create("Mergefall", error);
        if (!window) {
            ADD_FAILURE() << "no offscreen window: " << error;
            return run;
        }
        Runtime runtime(std::move(window), false);
        int paints = 0;
        GameObject& eye = runtime.scene().CreateGameObject("Main Camera");
        eye.transform().SetPosition({0, 0, -10});
        eye.AddComponent<Camera>().orthographicSize = 6.4f;
        // A still, translucent tile behind everything, which joins the back picture once settled.
        auto tile = std::make_shared<Sprite>("tile", 300, 300, 100);
        std::fill(tile->Pixels().begin(), tile->Pixels().end(), 0x9F3A6EA5u);
        auto& tileRenderer = runtime.scene().CreateGameObject("tile").AddComponent<SpriteRenderer>();
        tileRenderer.sprite = tile;
        tileRenderer.sortingOrder = -1;
        GameObject& piece = runtime.scene().CreateGameObject("piece");
        piece.transform().SetLocalScale({1.3f, 1.3f, 1});
        // Every alpha from half to whole, many colours; the pixels are let go once uploaded.
        auto painted = [&paints](Sprite& s) {
            ++paints;
            std::vector<uint32_t>& pixels = s.Pixels();
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = static_cast<uint32_t>(0x80 + i % 0x80) << 24 | static_cast<uint32_t>(i * 7919 % 0xFFFFFF);
        };
        piece.AddComponent<SpriteRenderer>().sprite = std::make_shared<Sprite>("piece", 60, 40, 100, painted);
        auto& label = runtime.scene().CreateGameObject("Number", &piece.transform()).AddComponent<TextMesh>();
        label.text = "16";
        label.characterSize = 0.5f;
        GameObject& score = runtime.scene().CreateGameObject("score");
        score.AddComponent<RectTransform>().size = {400, 100};
        auto& text = score.AddComponent<UIText>();
        text.text = "Score 1024";
        text.fontSize = 48;
        runtime.scene().CreateGameObject("caption").AddComponent<Caption>();

        for (int frame = firstFrame; frame <= framesAfter; ++frame) {
            piece.transform().SetPosition(PiecePlace(frame));
            if (frame == 0) {
                run.paintsBefore = paints;
                run.textsBefore = layer->Renderer().TextTexturesMade();
                if (event) {
                    SDL_Event sent{};
                    sent.type = *event;
                    SDL_PushEvent(&sent);
                }
            }
            runtime.RunFrame();
        }
        run.paintsAfter = paints;
        run.textsAfter = layer->Renderer().TextTexturesMade();
        TempDir dir;
        EXPECT_TRUE(runtime.SaveLastFrame(dir / "last.png"));
        run.shot = PixelsOf(dir / "last.png");
        return run;
    }

    SceneLayer* layer = nullptr;
    std::optional<OffscreenVideo> video;
};

// How many pixels differ between two shots of the same size.
size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    size_t count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        count += a[i] != b[i];
    return count;
}

TEST_F(RenderResetTest, AfterTheRendererLosesItsTexturesTheFramesAreThoseOfAWholeRedraw)
{
    const Played whole = Play(std::nullopt, framesAfter);
    ASSERT_FALSE(whole.shot.empty());

    struct Case {
        const char* name;
        std::optional<Uint32> event;
        // Whether the scene's textures are made again (the device lost them) or kept (only targets lost).
        bool remade;
    };
    const Case cases[] = {
        {"nothing lost", std::nullopt, false},
        {"render targets lost", SDL_RENDER_TARGETS_RESET, false},
        {"device lost", SDL_RENDER_DEVICE_RESET, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played run = Play(c.event);
        ASSERT_EQ(run.shot.size(), whole.shot.size());
        EXPECT_EQ(Differing(run.shot, whole.shot), 0u) << "pixels unlike a whole redraw";
        if (c.remade) {
            EXPECT_EQ(run.paintsAfter, run.paintsBefore + 1) << "the piece's pixels are painted again for its texture";
            EXPECT_EQ(run.textsAfter, run.textsBefore + 2) << "the label and the score are made again";
        } else {
            EXPECT_EQ(run.paintsAfter, run.paintsBefore);
            EXPECT_EQ(run.textsAfter, run.textsBefore);
        }
    }
}

} // namespace
} // namespace engine::tests
