// Sprites kept at the sizes they are drawn at are scaled smoothly by the game's own stretch: it must give, byte for
// byte, what SDL's smooth stretch gives for the same picture, scaled down, up, unevenly, to its own size, and for
// pictures too thin for it (which SDL scales).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/render/LinearStretch.h"

namespace engine::tests {
namespace {

SDL_Surface* Picture(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

uint32_t& PixelOf(SDL_Surface* surface, int x, int y)
{
    return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch)[x];
}

TEST(RenderLinearStretchTest, ScalesAsSdlDoes)
{
    struct Sizes {
        int fromW, fromH, toW, toH;
    };
    const Sizes cases[] = {
        {126, 135, 94, 77},   // a block squashed as it lands
        {126, 135, 38, 41},   // and shrunk far
        {16, 16, 22, 22},     // a spark grown
        {37, 23, 61, 40},     // up, unevenly
        {2, 2, 9, 13},        // the smallest it scales, far up
        {9, 13, 2, 2},        // and far down
        {300, 40, 301, 39},   // a pixel more one way, one less the other
        {7, 7, 7, 7},         // its own size
        {1, 5, 4, 9},         // too thin for the game's own stretch
        {5, 1, 3, 3},
    };
    std::mt19937 random(3);
    for (const Sizes& c : cases) {
        SDL_Surface* from = Picture(c.fromW, c.fromH);
        SDL_Surface* theirs = Picture(c.toW, c.toH);
        SDL_Surface* mine = Picture(c.toW, c.toH);
        ASSERT_TRUE(from && theirs && mine);
        // Clear, opaque and translucent pixels of every colour.
        for (int y = 0; y < c.fromH; ++y)
            for (int x = 0; x < c.fromW; ++x) {
                const uint32_t pick = random();
                const uint32_t alpha = pick % 3 == 0 ? 0 : pick % 3 == 1 ? 255 : pick >> 24;
                PixelOf(from, x, y) = alpha << 24 | (random() & 0xFFFFFF);
            }
        ASSERT_EQ(SDL_SoftStretchLinear(from, nullptr, theirs, nullptr), 0);
        ASSERT_EQ(LinearStretch::Scale(from, mine), 0);
        int differing = 0;
        for (int y = 0; y < c.toH; ++y)
            for (int x = 0; x < c.toW; ++x)
                differing += PixelOf(theirs, x, y) != PixelOf(mine, x, y);
        EXPECT_EQ(differing, 0) << c.fromW << " x " << c.fromH << " to " << c.toW << " x " << c.toH;
        SDL_FreeSurface(from);
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(mine);
    }
#ifdef __SSE2__
    // Where SDL scales with SSE2, as on this machine, the pixels above were the game's own.
    EXPECT_TRUE(LinearStretch::ScalesItself());
#endif
}

} // namespace
} // namespace engine::tests
