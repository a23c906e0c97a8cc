// Translucent rectangles and pictures blended straight into a picture in memory must give, pixel for pixel and
// byte for byte, what the software renderer gives for the same call on the same picture: frames drawn either way
// are compared exactly.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/SurfaceBlend.h"

namespace engine::tests {
namespace {

constexpr int width = 67;
constexpr int height = 41;

struct Case {
    SDL_FRect rect;
    bool clipped;
    SDL_Rect clip;
};

SDL_Surface* Picture() { return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888); }

TEST(RenderSurfaceBlendTest, BlendsAsTheSoftwareRendererDoes)
{
    const Case cases[] = {
        {{0, 0, width, height}, false, {}},
        {{3, 5, 17, 9}, false, {}},
        {{2.6f, 4.4f, 17.7f, 9.2f}, false, {}},       // fractions are cut off
        {{-6.5f, -3, 30, 20}, false, {}},             // reaching out over the top-left corner
        {{50, 30, 40, 40}, false, {}},                // and the bottom-right one
        {{10, 10, 0.3f, 0}, false, {}},               // too thin: a pixel still
        {{5, 5, 50, 30}, true, {20, 8, 13, 11}},      // within a clip
        {{5, 5, 50, 30}, true, {60, 38, 20, 20}},     // a clip partly off the picture
        {{5, 5, 10, 10}, true, {30, 20, 5, 5}},       // a clip beside the rectangle
        {{1, 2, 63, 37}, false, {}},                  // odd widths: four pixels at a time and the rest
    };
    const SDL_Color colours[] = {{255, 59, 48, 40}, {13, 15, 23, 140}, {255, 255, 255, 1}, {0, 0, 0, 254},
                                 {200, 100, 50, 255}, {90, 200, 10, 0}, {255, 255, 255, 128}};
    SDL_Surface* expected = Picture();
    SDL_Surface* blended = Picture();
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(blended, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(SurfaceBlend::Handles(blended));
    std::mt19937 random(11);
    for (const Case& c : cases)
        for (const SDL_Color& colour : colours) {
            // Every channel of the picture at every value, alpha too.
            for (int i = 0; i < width * height; ++i) {
                const uint32_t pixel = random();
                static_cast<uint32_t*>(expected->pixels)[i] = pixel;
                static_cast<uint32_t*>(blended->pixels)[i] = pixel;
            }
            SDL_RenderSetClipRect(renderer, c.clipped ? &c.clip : nullptr);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRectF(renderer, &c.rect);
            SDL_RenderFlush(renderer);
            SurfaceBlend::FillRect(blended, c.rect, c.clipped ? &c.clip : nullptr, colour);
            EXPECT_EQ(std::memcmp(expected->pixels, blended->pixels, static_cast<size_t>(width * height * 4)), 0)
                << "rect " << c.rect.x << ", " << c.rect.y << " " << c.rect.w << " x " << c.rect.h << ", colour "
                << int{colour.r} << ", " << int{colour.g} << ", " << int{colour.b} << ", " << int{colour.a};
        }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(blended);
}

TEST(RenderSurfaceBlendTest, CopiesPicturesAsTheSoftwareRendererDoes)
{
    constexpr int side = 23;
    struct CopyCase {
        bool part;
        SDL_Rect source;
        SDL_FRect target;
        bool clipped;
        SDL_Rect clip;
    };
    const CopyCase cases[] = {
        {false, {}, {0, 0, side, side}, false, {}},
        {false, {}, {10.7f, 3.2f, side, side}, false, {}},     // fractions are cut off
        {false, {}, {-5.5f, -7, side, side}, false, {}},       // reaching out over the top-left corner
        {false, {}, {55, 30, side, side}, false, {}},          // and the bottom-right one
        {false, {}, {20, 9, side, side}, true, {25, 12, 9, 6}}, // within a clip
        {true, {3, 5, 11, 13}, {30, 17, 11, 13}, false, {}},    // a part of the picture
        {true, {3, 5, 11, 13}, {30.9f, 17, 11.4f, 13}, true, {33, 0, 50, 22}},
    };
    const SDL_Color mods[] = {{255, 255, 255, 255}, {255, 255, 255, 90}, {255, 59, 48, 255}, {13, 200, 255, 171}};
    SDL_Surface* expected = Picture();
    SDL_Surface* blended = Picture();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, side, side);
    ASSERT_NE(texture, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::mt19937 random(5);
    std::vector<uint32_t> picture(side * side);
    for (size_t i = 0; i < picture.size(); ++i) {
        // Rows wholly opaque, rows wholly clear, and rows of clear, opaque and everything between.
        const size_t row = i / side;
        const uint32_t alpha = row % 4 == 0 ? 255 : row % 4 == 1 ? 0 : i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : random() & 0xFF;
        picture[i] = alpha << 24 | (random() & 0xFFFFFF);
    }
    SDL_UpdateTexture(texture, nullptr, picture.data(), side * 4);
    for (const CopyCase& c : cases)
        for (const SDL_Color& mod : mods) {
            for (int i = 0; i < width * height; ++i) {
                const uint32_t pixel = random();
                static_cast<uint32_t*>(expected->pixels)[i] = pixel;
                static_cast<uint32_t*>(blended->pixels)[i] = pixel;
            }
            SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(texture, mod.a);
            SDL_RenderSetClipRect(renderer, c.clipped ? &c.clip : nullptr);
            SDL_RenderCopyF(renderer, texture, c.part ? &c.source : nullptr, &c.target);
            SDL_RenderFlush(renderer);
            const std::vector<uint32_t> before(static_cast<const uint32_t*>(blended->pixels),
                                               static_cast<const uint32_t*>(blended->pixels) + width * height);
            // A renderer that blends its own way (SDL picks its blitter by the processor) is left the copy: then
            // nothing is drawn here.
            const bool drawn = SurfaceBlend::CopyTexture(blended, texture, c.part ? &c.source : nullptr, c.target,
                                                         c.clipped ? &c.clip : nullptr, mod);
            const void* wanted = drawn ? expected->pixels : static_cast<const void*>(before.data());
            EXPECT_EQ(std::memcmp(wanted, blended->pixels, static_cast<size_t>(width * height * 4)), 0)
                << (drawn ? "blended" : "left alone") << " at " << c.target.x << ", " << c.target.y
                << ", modulation " << int{mod.r} << ", " << int{mod.g} << ", " << int{mod.b} << ", " << int{mod.a};
        }
    // What is not an unscaled copy of a readable picture is left to the renderer.
    const SDL_FRect scaled{0, 0, side * 2, side};
    EXPECT_FALSE(SurfaceBlend::CopyTexture(blended, texture, nullptr, scaled, nullptr, mods[0]));
    const SDL_Rect beyond{10, 10, 20, 20};
    const SDL_FRect there{0, 0, 20, 20};
    EXPECT_FALSE(SurfaceBlend::CopyTexture(blended, texture, &beyond, there, nullptr, mods[0]));
    SDL_Texture* unreadable = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    const SDL_FRect small{0, 0, 4, 4};
    EXPECT_FALSE(SurfaceBlend::CopyTexture(blended, unreadable, nullptr, small, nullptr, mods[0]));
    SDL_DestroyTexture(unreadable);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(blended);
}

// A picture copied back from a kept one with a translucent fill blended on the way (a pulsing warning over the
// kept backdrop) gives the pixels of copying it, then filling, within the same clip.
TEST(RenderSurfaceBlendTest, CopyingWithAFillOnTheWayIsCopyingThenFilling)
{
    const Case cases[] = {
        {{3, 5, 17, 9}, true, {0, 0, width, height}},   // the fill inside the copy
        {{2.6f, 4.4f, 17.7f, 9.2f}, true, {5, 3, 30, 20}}, // crossing its edges, fractions cut off
        {{-6.5f, -3, 90, 60}, true, {10, 8, 13, 11}},   // covering it
        {{40, 30, 10, 5}, true, {0, 0, 20, 20}},        // beside it
        {{1, 2, 63, 37}, false, {}},                    // the whole picture copied
    };
    const SDL_Color colours[] = {{255, 59, 48, 40}, {13, 15, 23, 140}, {90, 200, 10, 0}};
    SDL_Surface* kept = Picture();
    SDL_Surface* expected = Picture();
    SDL_Surface* copied = Picture();
    std::mt19937 random(3);
    for (int i = 0; i < width * height; ++i)
        static_cast<uint32_t*>(kept->pixels)[i] = random();
    for (const Case& c : cases)
        for (const SDL_Color& colour : colours) {
            for (int i = 0; i < width * height; ++i)
                static_cast<uint32_t*>(expected->pixels)[i] = static_cast<uint32_t*>(copied->pixels)[i] = random();
            const SDL_Rect* clip = c.clipped ? &c.clip : nullptr;
            SurfaceBlend::Copy(expected, kept, clip);
            SurfaceBlend::FillRect(expected, c.rect, clip, colour);
            SurfaceBlend::CopyAndFill(copied, kept, clip, c.rect, colour);
            EXPECT_EQ(std::memcmp(expected->pixels, copied->pixels, static_cast<size_t>(width * height * 4)), 0)
                << "rect " << c.rect.x << ", " << c.rect.y << " " << c.rect.w << " x " << c.rect.h << ", colour alpha "
                << int{colour.a};
        }
    SDL_FreeSurface(kept);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(copied);
}

// A picture kept of a part of another (the band a board covers) is copied from it and back into its place by
// giving its corner's place; a clip reaching past it copies only what it holds.
TEST(RenderSurfaceBlendTest, APartKeptOnItsOwnCopiesBackIntoItsPlace)
{
    const SDL_Rect part{9, 5, 31, 22};
    const SDL_Rect clips[] = {{0, 0, width, height}, {12, 7, 10, 4}, {30, 20, 30, 15}};
    SDL_Surface* whole = Picture();
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* copied = Picture();
    std::mt19937 random(5);
    for (int i = 0; i < width * height; ++i)
        static_cast<uint32_t*>(whole->pixels)[i] = random();
    SurfaceBlend::Copy(kept, whole, nullptr, {-part.x, -part.y});
    for (const SDL_Rect& clip : clips) {
        std::fill_n(static_cast<uint32_t*>(copied->pixels), width * height, 0xFF102030u);
        SurfaceBlend::Copy(copied, kept, &clip, {part.x, part.y});
        SDL_Rect inside;
        SDL_IntersectRect(&clip, &part, &inside);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const SDL_Point at{x, y};
                const int i = y * width + x;
                const uint32_t expected =
                    SDL_PointInRect(&at, &inside) ? static_cast<uint32_t*>(whole->pixels)[i] : 0xFF102030u;
                ASSERT_EQ(static_cast<uint32_t*>(copied->pixels)[i], expected)
                    << "clip " << clip.x << ", " << clip.y << " at " << x << ", " << y;
            }
    }
    SDL_FreeSurface(whole);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(copied);
}

// Scaled copies (a text stretched while its block pops), checked against the renderer's without the check the
// game relies on, so that a difference shows here. Copies the renderer would cut at the clip or the picture's
// edge, which it scales differently, are left to it.
TEST(RenderSurfaceBlendTest, ScalesPicturesAsTheSoftwareRendererDoes)
{
    constexpr int w = 13;
    constexpr int h = 9;
    struct ScaledCase {
        bool part;
        SDL_Rect source;
        SDL_FRect target;
        bool clipped;
        SDL_Rect clip;
        bool drawnHere;
    };
    const ScaledCase cases[] = {
        {false, {}, {2, 3, 26, 18}, false, {}, true},                 // twice the size
        {false, {}, {20.6f, 7.3f, 9.8f, 5}, false, {}, true},         // smaller, fractions cut off
        {false, {}, {5, 1, 31, 37}, false, {}, true},                 // stretched unevenly
        {true, {2, 1, 7, 6}, {40, 10, 19, 23}, false, {}, true},      // a part of the picture
        {false, {}, {4, 4, 30, 20}, true, {0, 0, 40, 30}, true},      // within a clip that holds it
        {false, {}, {4, 4, 30, 20}, true, {10, 0, 40, 30}, false},    // cut by the clip
        {false, {}, {50, 30, 30, 20}, false, {}, false},              // cut by the picture's edge
        {false, {}, {-3, 2, 20, 20}, false, {}, false},
        {false, {}, {3, 2, w, h}, false, {}, false},                  // not scaled
    };
    const SDL_Color mods[] = {{255, 255, 255, 255}, {255, 255, 255, 90}, {255, 59, 48, 255}, {13, 200, 255, 171}};
    SDL_Surface* expected = Picture();
    SDL_Surface* blended = Picture();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    ASSERT_NE(texture, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    std::mt19937 random(7);
    std::vector<uint32_t> picture(w * h);
    for (size_t i = 0; i < picture.size(); ++i) {
        const uint32_t alpha = i % 4 == 0 ? 0 : i % 4 == 1 ? 255 : random() & 0xFF;
        picture[i] = alpha << 24 | (random() & 0xFFFFFF);
    }
    SDL_UpdateTexture(texture, nullptr, picture.data(), w * 4);
    for (const ScaledCase& c : cases)
        for (const SDL_Color& mod : mods) {
            for (int i = 0; i < width * height; ++i)
                static_cast<uint32_t*>(expected->pixels)[i] = static_cast<uint32_t*>(blended->pixels)[i] = random();
            SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(texture, mod.a);
            SDL_RenderSetClipRect(renderer, c.clipped ? &c.clip : nullptr);
            SDL_RenderCopyF(renderer, texture, c.part ? &c.source : nullptr, &c.target);
            SDL_RenderFlush(renderer);
            const bool drawn = SurfaceBlend::CopyScaled(blended, texture, c.part ? &c.source : nullptr, c.target,
                                                        c.clipped ? &c.clip : nullptr, mod, false);
            EXPECT_EQ(drawn, c.drawnHere) << "at " << c.target.x << ", " << c.target.y;
            if (drawn) {
                EXPECT_EQ(std::memcmp(expected->pixels, blended->pixels, static_cast<size_t>(width * height * 4)), 0)
                    << "at " << c.target.x << ", " << c.target.y << " " << c.target.w << " x " << c.target.h
                    << ", modulation " << int{mod.r} << ", " << int{mod.g} << ", " << int{mod.b} << ", " << int{mod.a};
            }
        }
    // Smooth scaling is left to the renderer.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    EXPECT_FALSE(SurfaceBlend::CopyScaled(blended, texture, nullptr, cases[0].target, nullptr, mods[0], false));
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(blended);
}

TEST(RenderSurfaceBlendTest, HandlesOnlyArgbPictures)
{
    SDL_Surface* argb = Picture();
    SDL_Surface* abgr = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    EXPECT_TRUE(SurfaceBlend::Handles(argb));
    EXPECT_FALSE(SurfaceBlend::Handles(abgr));
    EXPECT_FALSE(SurfaceBlend::Handles(nullptr));
    SDL_FreeSurface(argb);
    SDL_FreeSurface(abgr);
}

} // namespace
} // namespace engine::tests
