/*
 * Draws small scenes through the engine and checks the pixels that reach the render target, so
 * placement, tint, depth order, visibility and texture reuse are judged by their result on screen.
 * A test adds objects to the fixture's runtime, draws a frame, then probes single points, counts
 * ink or compares a block of raw pixels. World positions turn into pixels at 100 per unit around
 * (360, 640). The scene lives on between the cases of a table, so a case removes its own objects
 * before the next one draws. The last test draws nothing and checks a camera's coordinate maths on
 * a taller screen.
 */
#include "tests/engine/RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteScaler.h"

namespace engine::tests {
namespace {

class RenderWorldTest : public RenderFixture {
protected:
    // The returned reference belongs to a component in the scene, so callers use it to set what
    // the parameters leave out, such as the sorting order, the enabled flag or a local scale, and
    // to find the object again for its removal.
    SpriteRenderer& AddSprite(const std::string& name, SpritePtr sprite, Vector3 position, Color color,
                              Transform* parent = nullptr)
    {
        GameObject& object = runtime.scene().CreateGameObject(name, parent);
        object.transform().SetPosition(position);
        auto& spriteRenderer = object.AddComponent<SpriteRenderer>();
        spriteRenderer.sprite = std::move(sprite);
        spriteRenderer.color = color;
        return spriteRenderer;
    }

    // Expects the colour just inside each edge of the screen rectangle centred at centre, and black just outside.
    void ExpectSquare(Vector2 centre, float halfWidth, float halfHeight, Rgb color)
    {
        // Two pixels of slack on both sides keep the probes clear of edges that fall between
        // pixels: a half height of 12.5 puts the top edge at 652.5, probed at 650.5 and 654.5.
        const float in = 2;
        const float out = 2;
        // The four unit directions reach the middle of the left, right, bottom and top edges.
        // Corners are not probed.
        for (Vector2 d : {Vector2{-1, 0}, Vector2{1, 0}, Vector2{0, -1}, Vector2{0, 1}}) {
            Vector2 edge{centre.x + d.x * halfWidth, centre.y + d.y * halfHeight};
            Vector2 inside = edge - d * in;
            Vector2 outside = edge + d * out;
            EXPECT_TRUE(At(inside.x, inside.y).Near(color))
                << "inside at " << inside.x << "," << inside.y << ": " << At(inside.x, inside.y);
            EXPECT_TRUE(At(outside.x, outside.y).Near(Black))
                << "outside at " << outside.x << "," << outside.y << ": " << At(outside.x, outside.y);
        }
    }
};

struct PlacementCase {
    const char* name;
    Vector3 cameraPosition;
    Vector3 parentScale;
    Vector3 localPosition;
    Vector3 localScale;
    float pixelsPerUnit;
    // Where the 50x50 pixel sprite should land, in screen pixels (y up).
    Vector2 centre;
    Vector2 halfSize;
};

// Takes each case from world units to pixels. With the parent scaled by 2, the local position (1,
// -1) becomes (2, -2) in the world and (560, 440) on screen; the 50 pixel width is 0.5 units,
// times 1.5 and 2 makes 1.5 units, so 150 pixels and a half width of 75. A camera at (1, -2) sees
// a sprite at (2, 3) as (1, 5) from its centre, which is (460, 1140).
TEST_F(RenderWorldTest, SpritesLandWhereTheCameraProjectsThemAtTheirWorldSize)
{
    // 100 screen pixels per world unit; the screen centre is (360, 640).
    const std::vector<PlacementCase> cases = {
        {"at the origin", {0, 0, -10}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, 100, {360, 640}, {25, 25}},
        {"off-centre camera", {1, -2, -10}, {1, 1, 1}, {2, 3, 0}, {1, 1, 1}, 100, {460, 1140}, {25, 25}},
        {"own scale", {0, 0, -10}, {1, 1, 1}, {-1, 0, 0}, {2, 0.5f, 1}, 100, {260, 640}, {50, 12.5f}},
        {"parent scale moves and grows the child", {0, 0, -10}, {2, 2, 1}, {1, -1, 0}, {1.5f, 1, 1}, 100,
         {560, 440}, {75, 50}},
        {"pixels per unit", {0, 0, -10}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, 50, {360, 640}, {50, 50}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        camera->transform().SetPosition(c.cameraPosition);
        GameObject& parent = runtime.scene().CreateGameObject("parent");
        parent.transform().SetLocalScale(c.parentScale);
        // The empty position is only a placeholder. The local position and scale set next decide
        // where the block lands, because the parent's scale has to act on them.
        SpriteRenderer& sprite = AddSprite("block", SolidSprite(50, 50, 0xFFFFFF, c.pixelsPerUnit), {},
                                           Color::Hex(0xFF0000), &parent.transform());
        sprite.transform().SetLocalPosition(c.localPosition);
        sprite.transform().SetLocalScale(c.localScale);
        DrawFrame();
        ExpectSquare(c.centre, c.halfSize.x, c.halfSize.y, Red);
        // The block hangs under the parent and goes with it. A leftover would spoil later cases:
        // the "own scale" block spans x 260 ± 50, so up to 310, and the last case expects black at
        // 308.
        Object::DestroyImmediate(parent);
    }
}

TEST_F(RenderWorldTest, ColourTintsTheSpriteAndAlphaBlendsItOverWhatLiesBehind)
{
    // A depth of 1 puts the white square behind the other two, which sit at 0, so they have
    // something to blend with. It covers x 260 to 460 and y 540 to 740.
    AddSprite("back", SolidSprite(200, 200), {0, 0, 1}, Color::White());
    AddSprite("tinted", SolidSprite(50, 50, 0xFFFFFF), {-0.5f, 0, 0}, Color::Hex(0x00FF00, 0.5f));
    auto halfClear = SolidSprite(50, 50, 0x0000FF);
    // Keeps the colour and replaces the top byte, the alpha, with 0x80. Here the transparency
    // comes from the pixels, while the sprite before it gets its own from the tint.
    for (uint32_t& p : halfClear->Pixels())
        p = (p & 0x00FFFFFF) | 0x80000000;
    AddSprite("half clear", halfClear, {0.5f, 0, 0}, Color::White());
    DrawFrame();
    // Green at half alpha over white leaves half of the white's red and blue, about 128, and full
    // green. The blue sprite's alpha of 128 out of 255 leaves 127 of the white's red and green.
    // The third probe lies above both small sprites, which end at y 665, and finds the bare back.
    EXPECT_TRUE(At(310, 640).Near({128, 255, 128})) << At(310, 640);
    EXPECT_TRUE(At(410, 640).Near({127, 127, 255})) << At(410, 640);
    EXPECT_TRUE(At(360, 720).Near(White)) << At(360, 720);
}

// One pair of overlapping sprites. The camera looks from z -10, so the smaller z is the nearer
// one.
struct OrderCase {
    const char* name;
    float firstZ;
    int firstOrder;
    float secondZ;
    int secondOrder;
    // The colour on top where both overlap: the first made is red, the second blue.
    Rgb onTop;
};

// Depth is compared first: in "first further away" the first sprite has order 5 against 0, yet
// blue wins because -1 is nearer than 2. The order counts only at equal depth, and creation order
// only when both are equal.
TEST_F(RenderWorldTest, NearerSpritesCoverFurtherOnesThenHigherSortingOrderThenLaterOnes)
{
    const std::vector<OrderCase> cases = {
        {"second further away", 0, 0, 1, 0, Red},
        {"first further away", 2, 5, -1, 0, Blue},
        {"same depth, first sorted higher", 0, 3, 0, 1, Red},
        {"same depth, second sorted higher", 0, 0, 0, 1, Blue},
        {"same depth and order: later on top", 0, 0, 0, 0, Blue},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer& first = AddSprite("first", SolidSprite(100, 100), {0, 0, c.firstZ}, Color::Hex(0xFF0000));
        first.sortingOrder = c.firstOrder;
        // Shifted by 0.25 units, the second square spans x 335 to 435 and the first 310 to 410. So
        // 360 lies in both, 320 in the first alone and 410 just past the first one's right edge.
        SpriteRenderer& second =
            AddSprite("second", SolidSprite(100, 100), {0.25f, 0, c.secondZ}, Color::Hex(0x0000FF));
        second.sortingOrder = c.secondOrder;
        DrawFrame();
        EXPECT_TRUE(At(360, 640).Near(c.onTop)) << At(360, 640);
        EXPECT_TRUE(At(320, 640).Near(Red)) << "only the first reaches here";
        EXPECT_TRUE(At(410, 640).Near(Blue)) << "only the second reaches here";
        Object::DestroyImmediate(first.gameObject());
        Object::DestroyImmediate(second.gameObject());
    }
}

TEST_F(RenderWorldTest, InactiveObjectsAndDisabledSpritesAreNotDrawnNorIsAnythingWithoutACamera)
{
    GameObject& parent = runtime.scene().CreateGameObject("hidden parent");
    AddSprite("child of hidden", SolidSprite(50, 50), {-1, 0, 0}, Color::White(), &parent.transform());
    // Only the parent is switched off. The child's own flags stay untouched, so the check covers
    // inactivity that is passed down the hierarchy.
    parent.SetActive(false);
    AddSprite("disabled", SolidSprite(50, 50), {1, 0, 0}, Color::White()).enabled = false;
    AddSprite("shown", SolidSprite(50, 50), {0, 0, 0}, Color::White());
    DrawFrame();
    // The three squares stand a whole unit apart and do not overlap, so a hidden one that was
    // drawn after all would add its own 2500 pixels to the count.
    EXPECT_EQ(InkIn({0, 0, 720, 1280}), 50 * 50);

    // The visible sprite is still in the scene. Zero ink therefore also means that the frame is
    // cleared without a camera, rather than left showing the previous picture.
    camera->gameObject().SetActive(false);
    DrawFrame();
    EXPECT_EQ(InkIn({0, 0, 720, 1280}), 0);
}

TEST_F(RenderWorldTest, ChangedPixelsShowInTheNextFrame)
{
    SpritePtr sprite = SolidSprite(50, 50, 0xFF0000);
    AddSprite("block", sprite, {0, 0, 0}, Color::White());
    // This frame has to come before the change: it gives the renderer a chance to keep something
    // made from the red pixels, which the next frame must not show.
    DrawFrame();
    ASSERT_TRUE(At(360, 640).Near(Red));
    std::fill(sprite->Pixels().begin(), sprite->Pixels().end(), 0xFF0000FFu);
    // Writing through Pixels() is a plain memory write, so the version number goes up with it to
    // mark the change. The other tests that alter pixels after a draw do the same.
    ++sprite->version;
    DrawFrame();
    EXPECT_TRUE(At(360, 640).Near(Blue)) << At(360, 640);
}

struct ReadCase {
    const char* name;
    // Whether the reader can write the picture, and whether the sprite's pixels were asked for before the frame.
    bool readable;
    bool pixelsMade;
    Rgb shown;
};

// A sprite whose reader writes its picture (kept in a file) goes straight into its texture: its pixels are never
// made. Where the reader cannot, or the pixels are in memory already, the sprite's own pixels are drawn.
TEST_F(RenderWorldTest, ASpriteWithAReaderIsDrawnFromWhatItReadsWithoutMakingItsPixels)
{
    const std::vector<ReadCase> cases = {
        {"read", true, false, Blue},
        {"not readable", false, false, Red},
        {"pixels in memory", true, true, Red},
    };
    // Red comes from the function that makes the pixels and blue from the reader, so the colour on
    // screen tells which of them supplied the picture, and the two counters tell what ran on the
    // way.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        int made = 0;
        int read = 0;
        auto sprite = std::make_shared<Sprite>(
            "kept", 50, 40, 100,
            [&made](Sprite& pixels) {
                ++made;
                std::fill(pixels.Pixels().begin(), pixels.Pixels().end(), 0xFFFF0000u);
            },
            [&read, &c](uint32_t* pixels, size_t pitch) {
                // The pitch is the length of a row in bytes and may exceed the 200 bytes that 50
                // pixels take, so each row's start is found by byte arithmetic before casting back
                // to pixels.
                ++read;
                for (size_t y = 0; y < 40; ++y)
                    std::fill_n(reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pixels) + y * pitch), 50,
                                0xFF0000FFu);
                // The blue is written even when the answer is false. Red in the "not readable"
                // case thus shows that what a refusing reader left behind is not used.
                return c.readable;
            });
        // Called for its side effect: it makes the pixels before the frame, which already accounts
        // for the one call counted in made.
        if (c.pixelsMade)
            sprite->Pixels();
        SpriteRenderer& drawn = AddSprite("kept", sprite, {0, 0, 0}, Color::White());
        DrawFrame();
        EXPECT_TRUE(At(360, 640).Near(c.shown)) << At(360, 640);
        // The sprite covers x 335 to 385 and y 620 to 660, so (336, 659) is one pixel inside its
        // corner. A wrong pitch or size could leave the centre right and still show here.
        EXPECT_TRUE(At(360 - 24, 640 + 19).Near(c.shown)) << "the top-left corner";
        // The reader is tried once unless pixels exist already. The pixels are made once if the
        // reader refuses or they were asked for early, and not at all when the reader succeeds.
        EXPECT_EQ(read, c.pixelsMade ? 0 : 1);
        EXPECT_EQ(made, c.readable && !c.pixelsMade ? 0 : 1);
        EXPECT_FALSE(sprite->HasPixels()) << "let go once drawn";
        // The sprite's functions refer to this round's counters, so the object that draws it must
        // be gone before the round ends and another frame is drawn.
        Object::DestroyImmediate(drawn.gameObject());
    }
}

// A picture scaled down ahead (kept small for a swatch) and drawn at its own size shows exactly the pixels of the
// full picture drawn at that size, tinted or not, downscaled a little or a lot.
TEST_F(RenderWorldTest, APictureScaledAheadLooksAsTheFullPictureDrawnAtThatSize)
{
    const struct {
        const char* name;
        float scale;
        Color tint;
    } cases[] = {
        {"a little", 0.6f, Color::White()},
        {"a lot, tinted", 0.2f, Color::Hex(0x306090)},
    };
    // A translucent gradient, so that a mix-up of rows, columns, channels or alpha shows.
    auto full = std::make_shared<Sprite>("full", 90, 70);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 90; ++x)
            full->Pixels()[static_cast<size_t>(y * 90 + x)] = static_cast<uint32_t>(x * 2 + y) << 24 |
                                                              static_cast<uint32_t>(x * 3) << 16 |
                                                              static_cast<uint32_t>(y * 3) << 8 | 0x55;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The size in whole pixels, 54 by 42 for 0.6 and 18 by 14 for 0.2, serves both as the size
        // of the small sprite and as the measure of the area read back.
        const int w = static_cast<int>(std::lround(90 * c.scale));
        const int h = static_cast<int>(std::lround(70 * c.scale));
        // Two extra pixels on each side bring the surroundings into the comparison, so a picture
        // that is shifted or one pixel too large also differs. For 0.6 the area starts at (331,
        // 617) and measures 58 by 46.
        const SDL_Rect area{360 - w / 2 - 2, 640 - h / 2 - 2, w + 4, h + 4};
        auto read = [&] {
            std::vector<uint32_t> pixels(static_cast<size_t>(area.w * area.h));
            SDL_RenderReadPixels(target, &area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4);
            return pixels;
        };
        SpriteRenderer& drawn = AddSprite("full", full, {0, 0, 0}, c.tint);
        drawn.transform().SetLocalScale({c.scale, c.scale, 1});
        DrawFrame();
        const std::vector<uint32_t> expected = read();
        // Removed before the small copy is drawn. Both are translucent, so together they would
        // blend into each other and match neither picture.
        Object::DestroyImmediate(drawn.gameObject());

        auto small = std::make_shared<Sprite>("small", w, h);
        ASSERT_TRUE(SpriteScaler::Scale(*full, *small));
        SpriteRenderer& ahead = AddSprite("small", small, {0, 0, 0}, c.tint);
        DrawFrame();
        // Compared without tolerance: scaling ahead and scaling while drawing must agree to the
        // last bit, rounding and tint included.
        EXPECT_TRUE(read() == expected);
        Object::DestroyImmediate(ahead.gameObject());
    }
}

// Small scaled copies outlive the frames they were drawn in: one drawn again after a rest, at the size it had,
// shows the sprite's pixels as they are now, and another sprite drawn at that size shows its own.
TEST_F(RenderWorldTest, ScaledCopiesKeptFromEarlierFramesShowTheSpritesPixelsAsTheyAreNow)
{
    SpritePtr spark = SolidSprite(20, 20, 0xFF0000);
    SpriteRenderer& first = AddSprite("spark", spark, {0, 0, 0}, Color::White());
    // 20 pixels at 1.5 make a copy 30 pixels wide. The same size returns further down, so that a
    // copy kept from this frame would fit again.
    first.transform().SetLocalScale({1.5f, 1.5f, 1});
    DrawFrame();
    ASSERT_TRUE(At(360, 640).Near(Red)) << At(360, 640);
    first.transform().SetLocalScale({1, 1, 1});
    // At scale 1 these frames have no use for the 30 pixel copy, so it lies idle while the pixels
    // change. That differs from a change between two frames that both use it.
    for (int frame = 0; frame < 5; ++frame)
        DrawFrame();
    std::fill(spark->Pixels().begin(), spark->Pixels().end(), 0xFF0000FFu);
    ++spark->version;
    first.transform().SetLocalScale({1.5f, 1.5f, 1});
    DrawFrame();
    EXPECT_TRUE(At(360, 640).Near(Blue)) << At(360, 640);
    // Same source size and same scale as the first sprite, but another sprite: a copy looked up by
    // size alone would show blue here. At (1, 1) it is centred on (460, 740), clear of the first.
    SpriteRenderer& second = AddSprite("other spark", SolidSprite(20, 20, 0x00FF00), {1, 1, 0}, Color::White());
    second.transform().SetLocalScale({1.5f, 1.5f, 1});
    DrawFrame();
    EXPECT_TRUE(At(460, 740).Near(Green)) << At(460, 740);
    EXPECT_TRUE(At(360, 640).Near(Blue)) << At(360, 640);
}

struct TintCase {
    const char* name;
    Color tint;
    // The sprite's pixels are made translucent after the first frame.
    bool thenTranslucent;
};

// An opaque sprite is copied rather than blended, with its tint multiplied into a scaled copy of it: the pixels
// must be those the software target gives when it blends and tints the sprite itself.
TEST_F(RenderWorldTest, OpaqueSpritesDrawTheSamePixelsAsBlendingThemTintedOrNot)
{
    const std::vector<TintCase> cases = {
        {"untinted", Color::White(), false},
        {"tinted", Color::Hex(0x80C040), false},
        {"tinted and translucent", Color::Hex(0x80C040, 0.5f), false},
        {"pixels made translucent", Color::Hex(0xC08040), true},
    };
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A gradient, so that a mix-up of rows, columns or channels shows.
        auto sprite = std::make_shared<Sprite>("gradient", 60, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                sprite->Pixels()[static_cast<size_t>(y * 60 + x)] =
                    0xFF000000u | static_cast<uint32_t>(x * 4) << 16 | static_cast<uint32_t>(y * 6) << 8 | 0x70;
        // A coloured back makes blending visible: translucent pixels that were copied instead of
        // blended would lack its share of the colour.
        GameObject& back = AddSprite("back", SolidSprite(400, 400, 0x336699), {0, 0, 1}, Color::White()).gameObject();
        SpriteRenderer& drawn = AddSprite("gradient", sprite, {0, 0, 0}, c.tint);
        // The order matters for the case that turns translucent: scale 1 is drawn while the sprite
        // is opaque, and the pixels change before scale 1.5, so an earlier finding that it is
        // opaque must not survive the new version.
        for (float scale : {1.0f, 1.5f}) {
            drawn.transform().SetLocalScale({scale, scale, 1});
            if (c.thenTranslucent && scale > 1) {
                for (uint32_t& p : sprite->Pixels())
                    p = (p & 0x00FFFFFFu) | 0x90000000u;
                ++sprite->version;
            }
            DrawFrame();
            const int w = static_cast<int>(std::lround(60 * scale));
            const int h = static_cast<int>(std::lround(40 * scale));
            const SDL_Rect area{360 - w / 2 - 2, 640 - h / 2 - 2, w + 4, h + 4};
            std::vector<uint32_t> fast(static_cast<size_t>(area.w * area.h));
            // Read before the reference picture below is drawn, since that clears and reuses the
            // same target.
            SDL_RenderReadPixels(target, &area, SDL_PIXELFORMAT_ARGB8888, fast.data(), area.w * 4);

            // The same picture through the target's own blending and tinting of a texture scaled alike.
            SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(sprite->Pixels().data(), 60, 40, 32, 240,
                                                                     SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            // A surface with alpha blends by default, which would mix the pixels with the empty
            // destination. Without blending, colour and alpha are carried over as they are.
            SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(source, nullptr, scaled, nullptr);
            // At scale 1 the blit above is a plain copy. When enlarging, the linear stretch
            // overwrites its result, so the reference has smooth steps instead of repeated pixels.
            if (scale > 1)
                SDL_SoftStretchLinear(source, nullptr, scaled, nullptr);
            SDL_Texture* texture = SDL_CreateTextureFromSurface(target, scaled);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            // Tint parts run from 0 to 1 and SDL takes bytes. Rounding matters for the half alpha:
            // 0.5 * 255 is 127.5 and becomes 128, where a cast alone would give 127.
            SDL_SetTextureColorMod(texture, static_cast<Uint8>(std::lround(c.tint.r * 255)),
                                   static_cast<Uint8>(std::lround(c.tint.g * 255)),
                                   static_cast<Uint8>(std::lround(c.tint.b * 255)));
            SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::lround(c.tint.a * 255)));
            SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
            SDL_RenderClear(target);
            // Rebuilds the back sprite as a filled rectangle: 400 by 400 pixels around the centre,
            // from (160, 440), in the same colour 0x336699.
            const SDL_FRect whole{(720 - 400) / 2.0f, (1280 - 400) / 2.0f, 400, 400};
            SDL_SetRenderDrawColor(target, 0x33, 0x66, 0x99, 255);
            SDL_RenderFillRectF(target, &whole);
            const SDL_FRect at{360.0f - static_cast<float>(w) / 2, 640.0f - static_cast<float>(h) / 2,
                               static_cast<float>(w), static_cast<float>(h)};
            SDL_RenderCopyF(target, texture, nullptr, &at);
            std::vector<uint32_t> blended(fast.size());
            SDL_RenderReadPixels(target, &area, SDL_PIXELFORMAT_ARGB8888, blended.data(), area.w * 4);
            SDL_DestroyTexture(texture);
            SDL_FreeSurface(scaled);
            SDL_FreeSurface(source);
            // An exact match is asked for, so a change to the copying path or to the multiplied
            // tint that is off by one in a single channel fails here.
            EXPECT_TRUE(fast == blended) << "at scale " << scale;
        }
        Object::DestroyImmediate(drawn.gameObject());
        Object::DestroyImmediate(back);
    }
}

} // namespace
} // namespace engine::tests

namespace engine::tests {
namespace {

// A phone taller than 9:16.
class TallScreen : public Platform {
public:
    // Only the height differs from the base platform. The width stays at 720, as the expected
    // centre x of 360 shows.
    float ScreenHeight() const override { return 1560; }
};

TEST(RenderCameraShape, ATallerScreenSeesMoreAboveAndBelowAtTheSameScale)
{
    Runtime tall(std::make_unique<TallScreen>());
    GameObject& object = tall.scene().CreateGameObject("Main Camera");
    object.transform().SetPosition({0, 0, -10});
    auto& camera = object.AddComponent<Camera>();
    // Half the view's height in units on a 9:16 screen: 12.8 units over 1280 pixels give 100 per
    // unit. Stretching 12.8 units over 1560 pixels would give about 122, so the view has to grow
    // to 15.6 units instead.
    camera.orthographicSize = 6.4f;
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 100) << "the scale a 720 x 1280 screen has";
    Vector2 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, 360);
    EXPECT_FLOAT_EQ(centre.y, 780);
    // The top right corner: 3.6 units are 360 pixels right of the centre and 7.8 units are 780
    // above it. The conversion back must return the same point, within a small tolerance for the
    // floats.
    Vector2 edge = camera.WorldToScreenPoint({3.6f, 7.8f, 0});
    EXPECT_NEAR(edge.x, 720, 1e-3);
    EXPECT_NEAR(edge.y, 1560, 1e-3);
    Vector3 back = camera.ScreenToWorldPoint({720, 1560});
    EXPECT_NEAR(back.x, 3.6f, 1e-4);
    EXPECT_NEAR(back.y, 7.8f, 1e-4);
}

} // namespace
} // namespace engine::tests
