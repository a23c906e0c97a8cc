/*
 * Builds small scenes of UI elements, labels and sprites, draws them frame by frame and judges the
 * result by single pixels, by counts of inked pixels and by the renderer's own counters. The
 * helpers make elements centred on the screen, so a test can work out from a size alone which
 * points must be covered. Changes made to a scene show only after the next draw, so the checks
 * follow a fresh frame. Where a test goes through several cases in one scene, it destroys each
 * case's object before the next one is drawn. The cache test instead draws with new renderers on
 * the same target, each standing for a new start of the program.
 */
#include "tests/engine/RenderFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ArtCache.h"
#include "engine/render/SceneLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTextureCache.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/Files.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "tests/engine/TempDir.h"

namespace engine::tests {
namespace {

// GoogleTest makes a new fixture for each test, so nothing placed in one test's scene reaches
// another. Within a test, objects stay in the scene until they are destroyed.
class RenderUiTest : public RenderFixture {
protected:
    // A UI element of the given size centred on the screen (360, 640).
    GameObject& Element(const std::string& name, Vector2 size, Transform* parent = nullptr)
    {
        GameObject& object = runtime.scene().CreateGameObject(name, parent);
        auto& rect = object.AddComponent<RectTransform>();
        rect.size = size;
        return object;
    }
    // The plain sprite is stretched over the whole element, so its own 8 x 8 size does not matter
    // and the tint alone decides what colour is seen.
    UIImage& Image(Vector2 size, Color color)
    {
        auto& image = Element("image", size).AddComponent<UIImage>();
        image.sprite = SolidSprite(8, 8);
        image.color = color;
        return image;
    }
    // With the default size the rectangle covers x 160 to 560 and y 590 to 690, so row 640 runs
    // through the middle of the text.
    UIText& Text(const std::string& text, Vector2 size = {400, 100})
    {
        auto& label = Element("text", size).AddComponent<UIText>();
        label.text = text;
        label.fontSize = 60;
        return label;
    }
    // Left and right edge of the ink in a row of the screen (y up), -1 when the row is empty.
    std::pair<int, int> InkSpan(int y) const
    {
        // The tolerance of 0 makes even the faintest smoothed edge count as ink. Gaps between
        // glyphs are passed over: only the outermost inked pixels are given. This holds only on a
        // black background, where anything else in the row would be taken for ink.
        int left = -1;
        int right = -1;
        for (int x = 0; x < 720; ++x)
            if (!At(static_cast<float>(x), static_cast<float>(y)).Near(Black, 0)) {
                if (left < 0)
                    left = x;
                right = x;
            }
        return {left, right};
    }
};

// Points in filled must show the image's colour and points in empty the black behind it, all in
// screen pixels with y up.
struct FillCase {
    const char* name;
    UIImage::FillMethod method;
    float amount;
    std::vector<Vector2> filled;
    std::vector<Vector2> empty;
};

TEST_F(RenderUiTest, FillAmountShowsOnlyTheFilledPartOfAnImage)
{
    // The image spans x 260 to 460 and y 540 to 740; its centre is (360, 640).
    using M = UIImage::FillMethod;
    // One point in each quarter, 60 pixels from the centre both across and up or down, well clear
    // of the borders between quarters.
    const Vector2 topRight{420, 700}, topLeft{300, 700}, bottomRight{420, 580}, bottomLeft{300, 580};
    // A quarter of the 200 pixel width is 50, so the horizontal fill ends at x = 310: 300 is
    // filled and 320 is not. The radial fill starts straight up and runs clockwise, a quarter turn
    // for each 0.25. The point (360, 700) lies on its starting line, where a sliver left at amount
    // 0 would show.
    const std::vector<FillCase> cases = {
        {"no fill method ignores the amount", M::None, 0.1f, {topLeft, topRight, bottomLeft, bottomRight}, {}},
        {"horizontal fills from the left", M::Horizontal, 0.25f, {{265, 640}, {300, 560}}, {{320, 640}, topRight}},
        {"horizontal full", M::Horizontal, 1, {{265, 640}, {455, 640}}, {}},
        {"radial quarter is the top-right quarter", M::Radial360, 0.25f, {topRight}, {topLeft, bottomRight, bottomLeft}},
        {"radial half is the right half", M::Radial360, 0.5f, {topRight, bottomRight}, {topLeft, bottomLeft}},
        {"radial three quarters leaves the top-left", M::Radial360, 0.75f, {topRight, bottomRight, bottomLeft}, {topLeft}},
        {"radial nothing", M::Radial360, 0, {}, {topLeft, topRight, bottomLeft, bottomRight, {360, 700}}},
        {"horizontal nothing", M::Horizontal, 0, {}, {{265, 640}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        UIImage& image = Image({200, 200}, Color::Hex(0xFF0000));
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        DrawFrame();
        for (Vector2 p : c.filled)
            EXPECT_TRUE(At(p.x, p.y).Near(Red)) << "filled at " << p.x << "," << p.y << ": " << At(p.x, p.y);
        for (Vector2 p : c.empty)
            EXPECT_TRUE(At(p.x, p.y).Near(Black)) << "empty at " << p.x << "," << p.y << ": " << At(p.x, p.y);
        EXPECT_TRUE(At(255, 640).Near(Black)) << "nothing outside the image";
        // Without this the image would still be there in the next case: the first one covers the
        // whole square and would colour the points the second expects to be black.
        Object::DestroyImmediate(image.gameObject());
    }
}

TEST_F(RenderUiTest, AFilledImageShowsItsSpriteNotJustItsColour)
{
    // Left half red, right half blue, as a clock face's two halves might differ.
    auto halves = std::make_shared<Sprite>("halves", 2, 1, 100);
    // Pixels are opaque ARGB values, here the left one red and the right one blue.
    halves->Pixels() = {0xFFFF0000u, 0xFF0000FFu};
    for (UIImage::FillMethod method :
         {UIImage::FillMethod::None, UIImage::FillMethod::Horizontal, UIImage::FillMethod::Radial360}) {
        SCOPED_TRACE(static_cast<int>(method));
        UIImage& image = Image({200, 200}, Color::White());
        image.sprite = halves;
        image.fillMethod = method;
        // At a full amount each method must show the same whole picture, though the fill methods
        // may draw it in another way. The points checked lie 80 pixels either side of the seam at
        // x = 360.
        image.fillAmount = 1;
        DrawFrame();
        EXPECT_TRUE(At(280, 600).Near(Red, 8)) << At(280, 600);
        EXPECT_TRUE(At(440, 600).Near(Blue, 8)) << At(440, 600);
        Object::DestroyImmediate(image.gameObject());
    }
    // A radial quarter is the picture's own top-right quarter.
    auto quarters = std::make_shared<Sprite>("quarters", 2, 2, 100);
    // Rows run from the top: red and green above, blue and white below. The top-right quarter is
    // therefore green, and three quarters of a turn add white and then blue, leaving out red.
    quarters->Pixels() = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    UIImage& clock = Image({200, 200}, Color::White());
    clock.sprite = quarters;
    clock.fillMethod = UIImage::FillMethod::Radial360;
    clock.fillAmount = 0.25f;
    DrawFrame();
    EXPECT_TRUE(At(440, 720).Near(Green, 8)) << At(440, 720);
    EXPECT_TRUE(At(280, 720).Near(Black)) << At(280, 720);
    clock.fillAmount = 0.75f;
    DrawFrame();
    EXPECT_TRUE(At(440, 560).Near(White, 8)) << At(440, 560);
    EXPECT_TRUE(At(280, 560).Near(Blue, 8)) << At(280, 560);
}

// A picture drawn only at another size than its own, by a sprite or an image, holds only its scaled copy: the
// texture at its own size goes after a while, and the picture is read again (never painted) for a new size.
TEST_F(RenderUiTest, APictureDrawnOnlyAtAnotherSizeIsNotHeldAtItsOwnToo)
{
    enum class Drawer { Sprite, Image, FilledImage };
    for (Drawer drawer : {Drawer::Sprite, Drawer::Image, Drawer::FilledImage}) {
        SCOPED_TRACE(static_cast<int>(drawer));
        // Counts the two ways the sprite can get its pixels: painted by its first callback or read
        // by its second. The test wants reads only.
        int painted = 0;
        int read = 0;
        auto picture = std::make_shared<Sprite>(
            "kept", 50, 40, 100, [&painted](Sprite&) { ++painted; },
            [&read](uint32_t* pixels, size_t pitch) {
                ++read;
                // The pitch is the distance between rows in bytes, hence the step through unsigned
                // char; rows may be further apart than 50 pixels.
                for (size_t y = 0; y < 40; ++y)
                    std::fill_n(reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pixels) + y * pitch), 50,
                                0xFF0000FFu);
                return true;
            });
        GameObject* drawn = nullptr;
        if (drawer == Drawer::Sprite) {
            drawn = &runtime.scene().CreateGameObject("sprite");
            drawn->AddComponent<SpriteRenderer>().sprite = picture;
            // 50 x 40 pixels at 100 to the unit, doubled, cover 100 x 80 on the screen: the same
            // size the image below is given, so the checks serve each drawer.
            drawn->transform().SetLocalScale({2, 2, 1});
        } else {
            UIImage& image = Image({100, 80}, Color::White());
            image.sprite = picture;
            image.fillMethod = drawer == Drawer::FilledImage ? UIImage::FillMethod::Horizontal : UIImage::FillMethod::None;
            image.fillAmount = 1;
            drawn = &image.gameObject();
        }
        // Draws KeptFrames + 2 frames, long enough for a texture left unused since the first to be
        // dropped before the size changes.
        for (uint64_t frame = 0; frame <= SpriteTextureCache::KeptFrames + 1; ++frame)
            DrawFrame();
        EXPECT_EQ(read, 1);
        if (drawer == Drawer::Sprite)
            drawn->transform().SetLocalScale({3, 3, 1});
        else
            drawn->GetComponent<RectTransform>()->size = {150, 120};
        DrawFrame();
        EXPECT_EQ(read, 2) << "read again for the new size";
        EXPECT_EQ(painted, 0);
        // At 150 x 120 the picture spans x 285 to 435 and y 580 to 700, so (290, 695) is just
        // inside its top-left corner. The earlier 100 x 80 copy did not reach there.
        EXPECT_TRUE(At(360 - 70, 640 + 55).Near(Blue)) << At(360 - 70, 640 + 55);
        Object::DestroyImmediate(*drawn);
    }
}

TEST_F(RenderUiTest, AHeldButtonIsDrawnDarkerAndLaterElementsLieOnTop)
{
    UIImage& back = Image({300, 300}, Color::Hex(0x0000FF));
    UIImage& image = Image({100, 100}, Color::White());
    auto& button = image.gameObject().AddComponent<UIButton>();
    DrawFrame();
    EXPECT_TRUE(At(360, 640).Near(White)) << At(360, 640);
    EXPECT_TRUE(At(360, 760).Near(Blue)) << "the earlier element shows around the later one";
    button.pressed = true;
    DrawFrame();
    Rgb held = At(360, 640);
    // 217 is 85 percent of 255: holding the button darkens its white image by that factor.
    EXPECT_TRUE(held.Near({217, 217, 217}, 4)) << held;
    back.color = Color::Hex(0x00FF00, 0.5f);
    DrawFrame();
    // The point is above the button's image, which ends at y = 690, so only the larger image
    // shows. Green at half alpha over black gives about 128.
    EXPECT_TRUE(At(360, 760).Near({0, 128, 0}, 3)) << "alpha blends the image over the black behind";
}

TEST_F(RenderUiTest, ARestackedElementIsDrawnOverOneMadeAfterIt)
{
    UIImage& back = Image({300, 300}, Color::Hex(0x0000FF));
    UIImage& front = Image({100, 100}, Color::White());
    DrawFrame();
    EXPECT_TRUE(At(360, 640).Near(White)) << At(360, 640);
    // The later entry in the list is drawn later, so the larger blue image now covers the white
    // one entirely.
    runtime.scene().Restack({&front.gameObject(), &back.gameObject()});
    DrawFrame();
    EXPECT_TRUE(At(360, 640).Near(Blue)) << At(360, 640);
}

TEST_F(RenderUiTest, ATextIsMadeOnceAndAgainOnlyWhenItsTextChanges)
{
    UIText& text = Text("1234");
    DrawFrame();
    DrawFrame();
    DrawFrame();
    ASSERT_EQ(renderer->TextTexturesMade(), 1);
    auto [left, right] = InkSpan(640);
    // Text set against the left of its rectangle would begin near x = 160, so these narrower
    // bounds tell centred text from that.
    ASSERT_GT(left, 260) << "the text is centred in its 400-wide rectangle";
    ASSERT_LT(right, 460);
    EXPECT_NEAR((left + right) / 2.0, 360, 8);

    text.color = Color::Hex(0xFF0000);
    DrawFrame();
    EXPECT_EQ(renderer->TextTexturesMade(), 1) << "a colour change only tints";
    EXPECT_GT(InkIn({left - 1.0f, 600, right - left + 2.0f, 80}), 100);
    bool anyRed = false;
    // Smoothed glyph edges are blended with the black behind, so one pixel of nearly full red
    // anywhere in the row is enough.
    for (int x = left; x <= right; ++x)
        anyRed = anyRed || At(static_cast<float>(x), 640).Near(Red, 10);
    EXPECT_TRUE(anyRed);

    // A panel popping open stretches its texts without making them again while its scale changes...
    for (float grow : {1.2f, 1.5f, 1.8f, 2.0f}) {
        text.transform().SetLocalScale({grow, grow, 1});
        DrawFrame();
    }
    EXPECT_EQ(renderer->TextTexturesMade(), 1);
    auto [bigLeft, bigRight] = InkSpan(640);
    EXPECT_NEAR(bigRight - bigLeft, 2 * (right - left), 6);
    // ... and makes them once more, sharp, when it has come to rest.
    DrawFrame();
    DrawFrame();
    // The scale stays at 2 through these frames, and they add a single texture between them. The
    // ink must keep the width it had when stretched, so the sharper text takes the same place.
    EXPECT_EQ(renderer->TextTexturesMade(), 2);
    auto [sharpLeft, sharpRight] = InkSpan(640);
    EXPECT_NEAR(sharpRight - sharpLeft, 2 * (right - left), 6);

    text.text = "56";
    DrawFrame();
    DrawFrame();
    // Two frames were drawn but only one texture was added: the second frame used the one made for
    // the first.
    EXPECT_EQ(renderer->TextTexturesMade(), 3);
}

// The texts of a renderer's first frame are kept in the cache folder, and the next start's first frame shows what
// is kept there, pixel for pixel; a text kept damaged is drawn again and kept whole again; later texts are not kept.
TEST_F(RenderUiTest, TheFirstFramesTextsAreKeptAndShownFromTheCacheAtTheNextStart)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page has no cache folder";
#endif
    TempDir cache;
    const char* own = std::getenv("MERGEFALL_CACHE_DIR");
    // Copied at once, because setenv may invalidate the text getenv points to. Afterwards the
    // pointer itself serves only to tell whether the variable was set.
    const std::string saved = own ? own : "";
    ::setenv("MERGEFALL_CACHE_DIR", cache.Path().c_str(), 1);
    const std::filesystem::path folder = cache / "text" / "art-1";
    auto kept = [&folder] {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path());
        return files;
    };
    // The first frame of a new renderer (a new start), and what it shows.
    auto start = [this] {
        // The renderer is handed back with the pixels so that a caller can draw a later frame with
        // it. The pixels are copied because each start draws over the same surface, and the flush
        // comes first because SDL may still hold queued drawing.
        auto fresh = std::make_unique<SceneRenderer>(target);
        fresh->DrawChanges(runtime.scene(), Color::Black(), true);
        SDL_RenderFlush(target);
        const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
        return std::make_pair(std::move(fresh), std::vector<uint32_t>(pixels, pixels + 720 * 1280));
    };
    UIText& text = Text("Keep me");
    auto [first, drawn] = start();
    // Makes sure there is a text to compare; two empty frames would match as well.
    ASSERT_GT(InkIn({160, 590, 400, 100}), 200);
    ASSERT_EQ(kept().size(), 1u);
    const std::filesystem::path file = kept().front();
    const std::string whole = Files::ReadText(file).value_or("");
    text.text = "Not kept";
    first->DrawChanges(runtime.scene(), Color::Black(), false);
    EXPECT_EQ(kept().size(), 1u) << "a text of a later frame is not kept";
    // The next start must ask for the text that was kept, not for the one shown in the later
    // frame.
    text.text = "Keep me";

    EXPECT_EQ(start().second, drawn) << "shown from the cache";
    // What is kept is what is shown: a red patch kept in the text's place shows instead.
    Sprite red("red", 20, 10);
    std::fill(red.Pixels().begin(), red.Pixels().end(), 0xFFFF0000u);
    // The kept file's stem is the key its picture is stored under, so this replaces the text's own
    // entry in the same folder.
    ASSERT_TRUE(ArtCache(cache / "text", 1).Store(file.stem().string(), red));
    start();
    EXPECT_TRUE(At(360, 640).Near(Red)) << At(360, 640);

    // The stream is a temporary, closed at the end of the statement, so the halved file is
    // complete on disk before the next start reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
    EXPECT_EQ(start().second, drawn) << "drawn again";
    EXPECT_TRUE(Files::ReadText(file).value_or("") == whole) << "and kept whole again";
    // A variable that was not set before is removed again, which is not the same as leaving it set
    // to an empty string.
    if (own)
        ::setenv("MERGEFALL_CACHE_DIR", saved.c_str(), 1);
    else
        ::unsetenv("MERGEFALL_CACHE_DIR");
}

TEST_F(RenderUiTest, AWorldLabelStandsWhereTheCameraProjectsIt)
{
    GameObject& block = runtime.scene().CreateGameObject("block");
    block.transform().SetPosition({-2, 3, 0});
    auto& label = runtime.scene().CreateGameObject("Number", &block.transform()).AddComponent<TextMesh>();
    label.text = "8";
    label.characterSize = 0.5f;
    DrawFrame();
    // 100 pixels a unit: (-2, 3) is (160, 940) on the screen; the label is about 50 pixels high.
    EXPECT_GT(InkIn({140, 920, 40, 40}), 30);
    // These two areas together leave only the corner left of x = 200 and above y = 900, so the
    // label may have no ink anywhere else.
    EXPECT_EQ(InkIn({0, 0, 720, 900}), 0);
    EXPECT_EQ(InkIn({200, 900, 520, 380}), 0);
    block.transform().SetPosition({2, -3, 0});
    DrawFrame();
    // (2, -3) is (560, 340) on the screen, the middle of this square.
    EXPECT_GT(InkIn({540, 320, 40, 40}), 30);
    EXPECT_EQ(renderer->TextTexturesMade(), 1) << "moving a label does not make its text again";
}

TEST_F(RenderUiTest, ASpriteStretchedFarPastTheScreenShowsTheRightPartOfItself)
{
    // Left half red, right half blue; scaled 1000 times, its middle at x = 300.
    auto sprite = std::make_shared<Sprite>("halves", 2, 1, 100);
    sprite->Pixels() = {0xFFFF0000u, 0xFF0000FFu};
    GameObject& backdrop = runtime.scene().CreateGameObject("backdrop");
    backdrop.transform().SetPosition({-0.6f, 0, 5});
    // The sprite is 0.02 x 0.01 units, so it becomes 2000 x 3000 pixels and reaches past all edges
    // of the 720 x 1280 screen. The points at 290 and 310 lie 10 pixels either side of the seam.
    backdrop.transform().SetLocalScale({1000, 3000, 1});
    // This local hides the fixture's scene renderer of the same name for the rest of the test.
    auto& renderer = backdrop.AddComponent<SpriteRenderer>();
    renderer.sprite = sprite;
    DrawFrame();
    EXPECT_TRUE(At(10, 10).Near(Red)) << At(10, 10);
    EXPECT_TRUE(At(290, 1270).Near(Red)) << At(290, 1270);
    EXPECT_TRUE(At(310, 640).Near(Blue)) << At(310, 640);
    EXPECT_TRUE(At(710, 1270).Near(Blue)) << At(710, 1270);

    // Mirrored, the halves swap.
    backdrop.transform().SetLocalScale({-1000, 3000, 1});
    DrawFrame();
    EXPECT_TRUE(At(290, 640).Near(Blue)) << At(290, 640);
    EXPECT_TRUE(At(310, 640).Near(Red)) << At(310, 640);

    // The opaque backdrop is kept as one picture between frames: new pixels, a tint and what stands in front of
    // it all show in the next frame.
    sprite->Pixels() = {0xFF00FF00u, 0xFFFF0000u};
    // The version goes up along with the pixels written in place. The backdrop is still mirrored,
    // so the new left half, green, shows to the right of x = 300.
    ++sprite->version;
    DrawFrame();
    EXPECT_TRUE(At(290, 640).Near(Red)) << At(290, 640);
    EXPECT_TRUE(At(310, 640).Near(Green)) << At(310, 640);
    renderer.color = Color::Hex(0x808080);
    GameObject& front = runtime.scene().CreateGameObject("front");
    front.AddComponent<SpriteRenderer>().sprite = SolidSprite(20, 20, 0x0000FF);
    // Its 20 pixels span x 650 to 670, so 660 shows the front sprite and 640 the backdrop beside
    // it. Grey 0x80 turns the backdrop's green of 255 into 128.
    front.transform().SetPosition({3, 0, 0});
    DrawFrame();
    EXPECT_TRUE(At(310, 640).Near({0, 128, 0})) << At(310, 640);
    EXPECT_TRUE(At(660, 640).Near(Blue)) << At(660, 640);
    EXPECT_TRUE(At(640, 640).Near({0, 128, 0})) << At(640, 640);
    Object::DestroyImmediate(front);
    renderer.color = Color::White();

    // A finer picture (64 x 64, texels of 50 pixels) the same way.
    auto fine = std::make_shared<Sprite>("fine halves", 64, 64, 100);
    for (int i = 0; i < 64 * 64; ++i)
        fine->Pixels()[static_cast<size_t>(i)] = i % 64 < 32 ? 0xFFFF0000u : 0xFF0000FFu;
    renderer.sprite = fine;
    for (float mirror : {1.0f, -1.0f}) {
        SCOPED_TRACE(mirror > 0 ? "fine" : "fine, mirrored");
        // 64 texels of 50 pixels make 3200, still more than the screen. The points at 240 and 360
        // are 60 pixels from the seam at x = 300, more than one texel away.
        backdrop.transform().SetLocalScale({50 * mirror, 50, 1});
        DrawFrame();
        EXPECT_TRUE(At(10, 10).Near(mirror > 0 ? Red : Blue)) << At(10, 10);
        EXPECT_TRUE(At(240, 640).Near(mirror > 0 ? Red : Blue)) << At(240, 640);
        EXPECT_TRUE(At(360, 640).Near(mirror > 0 ? Blue : Red)) << At(360, 640);
        EXPECT_TRUE(At(710, 1270).Near(mirror > 0 ? Blue : Red)) << At(710, 1270);
    }
}

TEST_F(RenderUiTest, TheFrameSignatureChangesWithWhatIsDrawnAndOnlyThen)
{
    auto& sprite = runtime.scene().CreateGameObject("block").AddComponent<SpriteRenderer>();
    sprite.sprite = SolidSprite(50, 50);
    UIText& text = Text("7");
    DrawFrame();
    const uint64_t first = renderer->FrameSignature();
    DrawFrame();
    EXPECT_EQ(renderer->FrameSignature(), first);
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // Changes add up, each compared with the frame just before it. Hiding the text comes last,
    // since a new text on a hidden element would not be drawn.
    const std::vector<Change> changes = {
        {"sprite moved", [&] { sprite.transform().SetPosition({1, 0, 0}); }},
        {"sprite tinted", [&] { sprite.color = Color::Hex(0x00FF00); }},
        {"text changed", [&] { text.text = "8"; }},
        {"text hidden", [&] { text.gameObject().SetActive(false); }},
    };
    uint64_t last = first;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        DrawFrame();
        EXPECT_NE(renderer->FrameSignature(), last);
        last = renderer->FrameSignature();
    }
}

TEST_F(RenderUiTest, TheSceneLayerClearsToTheCameraColourAndSaysWhenTheFrameChanged)
{
    camera->backgroundColor = Color::Hex(0x204060);
    SceneLayer layer(target);
    int guiPasses = 0;
    layer.Draw(runtime.scene(), [&] { ++guiPasses; });
    // Flushed because the pixel is read straight after; the later draws are judged only by what
    // the layer reports.
    SDL_RenderFlush(target);
    EXPECT_TRUE(At(5, 5).Near({0x20, 0x40, 0x60})) << At(5, 5);
    EXPECT_TRUE(layer.FrameChanged()) << "the first frame is new";
    layer.Draw(runtime.scene(), [&] { ++guiPasses; });
    EXPECT_FALSE(layer.FrameChanged());
    camera->backgroundColor = Color::Hex(0x602040);
    layer.Draw(runtime.scene(), [&] { ++guiPasses; });
    EXPECT_TRUE(layer.FrameChanged());
    // The callback ran at each draw, also at the second, whose frame was unchanged.
    EXPECT_EQ(guiPasses, 3);
}

} // namespace
} // namespace engine::tests
