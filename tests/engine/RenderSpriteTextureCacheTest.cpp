#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteTextureCache.h"

namespace engine::tests {
namespace {

// A software target, where sprites are kept scaled to the sizes they are drawn at.
class RenderSpriteTextureCacheTest : public ::testing::Test {
protected:
    RenderSpriteTextureCacheTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          target(SDL_CreateSoftwareRenderer(surface)), cache(std::make_unique<SpriteTextureCache>(target))
    {
    }
    ~RenderSpriteTextureCacheTest() override
    {
        cache.reset();
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }

    enum class Reader { None, Reads, Fails };
    // A 40 x 30 sprite that counts how often its source paints it and its reader reads it, in colour (0xAARRGGBB).
    SpritePtr Counted(uint32_t colour, Reader reader = Reader::Reads)
    {
        Sprite::Source paint = [this, colour](Sprite& sprite) {
            ++painted;
            std::fill(sprite.Pixels().begin(), sprite.Pixels().end(), colour);
        };
        if (reader == Reader::None)
            return std::make_shared<Sprite>("painted", 40, 30, 100, paint);
        const bool reads = reader == Reader::Reads;
        return std::make_shared<Sprite>("kept", 40, 30, 100, paint,
                                        [this, colour, reads](uint32_t* pixels, size_t pitch) {
                                            ++read;
                                            for (size_t y = 0; y < 30; ++y)
                                                std::fill_n(reinterpret_cast<uint32_t*>(
                                                                reinterpret_cast<unsigned char*>(pixels) + y * pitch),
                                                            40, colour);
                                            return reads;
                                        });
    }

    // Frames in which the sprite is drawn at 20 x 15 only, each ended as the renderer ends it.
    void DrawSmallFor(const SpritePtr& sprite, uint64_t frames)
    {
        for (uint64_t i = 0; i < frames; ++i) {
            ASSERT_NE(cache->GetSized(sprite, 20, 15), nullptr);
            cache->DropDead();
        }
    }

    // The pixel in the middle of the texture.
    static uint32_t Middle(SDL_Texture* texture)
    {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
            return 0;
        const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(pixels) +
                                                             height / 2 * pitch)[width / 2];
        SDL_UnlockTexture(texture);
        return p;
    }

    SDL_Surface* surface;
    SDL_Renderer* target;
    std::unique_ptr<SpriteTextureCache> cache;
    int painted = 0;
    int read = 0;
};

constexpr uint32_t Blue = 0xFF0000FFu;
constexpr uint32_t Red = 0xFFFF0000u;

// A sprite drawn only at another size for a while holds only that copy: asked for at its own size again, its
// picture is read once more, never painted, and is the same; it stays known to be opaque meanwhile.
TEST_F(RenderSpriteTextureCacheTest, AnOwnTextureNotAskedForIsReadAgainWhenNeeded)
{
    SpritePtr sprite = Counted(Blue);
    ASSERT_NE(cache->Get(sprite), nullptr);
    ASSERT_EQ(read, 1);
    DrawSmallFor(sprite, SpriteTextureCache::KeptFrames + 1);
    EXPECT_EQ(read, 1) << "the copy is kept, not made again";
    EXPECT_TRUE(cache->IsOpaque(sprite));

    SDL_Texture* own = cache->Get(sprite);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(read, 2);
    EXPECT_EQ(painted, 0);
    EXPECT_EQ(Middle(own), Blue);
    EXPECT_TRUE(cache->IsOpaque(sprite));
    EXPECT_FALSE(sprite->HasPixels());
}

// Until then it is kept: a sprite asked for at its own size now and then keeps the texture it has.
TEST_F(RenderSpriteTextureCacheTest, AnOwnTextureAskedForWithinKeptFramesStays)
{
    SpritePtr sprite = Counted(Blue);
    SDL_Texture* own = cache->Get(sprite);
    for (int round = 0; round < 3; ++round) {
        DrawSmallFor(sprite, SpriteTextureCache::KeptFrames - 1);
        EXPECT_EQ(cache->Get(sprite), own);
    }
    EXPECT_EQ(read, 1);
}

// A sprite that only its source can make again is not painted again for it: its own texture stays.
TEST_F(RenderSpriteTextureCacheTest, ASpriteOnlyItsSourceCanMakeKeepsItsOwnTexture)
{
    for (Reader reader : {Reader::None, Reader::Fails}) {
        SCOPED_TRACE(reader == Reader::None ? "no reader" : "a reader that cannot read");
        painted = 0;
        SpritePtr sprite = Counted(Blue, reader);
        SDL_Texture* own = cache->Get(sprite);
        DrawSmallFor(sprite, 3 * SpriteTextureCache::KeptFrames);
        EXPECT_EQ(cache->Get(sprite), own);
        EXPECT_EQ(Middle(own), Blue);
        EXPECT_EQ(painted, 1);
    }
}

// Once the own texture has gone, a new size is stretched from the picture as it is now: read again, or from the
// pixels in memory, changed since.
TEST_F(RenderSpriteTextureCacheTest, ANewSizeAfterTheOwnTextureWentShowsThePictureAsItIsNow)
{
    SpritePtr kept = Counted(Blue);
    auto held = std::make_shared<Sprite>("held", 40, 30);
    std::fill(held->Pixels().begin(), held->Pixels().end(), Red);
    cache->Get(kept);
    cache->Get(held);
    for (uint64_t i = 0; i <= SpriteTextureCache::KeptFrames; ++i) {
        cache->GetSized(kept, 20, 15);
        cache->GetSized(held, 20, 15);
        cache->DropDead();
    }
    std::fill(held->Pixels().begin(), held->Pixels().end(), Blue);
    ++held->version;

    SDL_Texture* larger = cache->GetSized(kept, 60, 45);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(Middle(larger), Blue);
    EXPECT_EQ(read, 2);
    SDL_Texture* small = cache->GetSized(held, 20, 15);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(Middle(small), Blue);
    EXPECT_EQ(Middle(cache->Get(held)), Blue);
}

// Asking whether a sprite has a picture makes a new sprite's texture once, so that its opacity is known, but does
// not make an own texture that was let go again: a sprite drawn from its copies stays without it.
TEST_F(RenderSpriteTextureCacheTest, AskingWhetherASpriteHasAPictureDoesNotMakeItsOwnTextureAgain)
{
    SpritePtr sprite = Counted(Blue);
    EXPECT_TRUE(cache->Has(sprite));
    EXPECT_EQ(read, 1);
    EXPECT_TRUE(cache->IsOpaque(sprite));
    for (uint64_t i = 0; i <= 2 * SpriteTextureCache::KeptFrames; ++i) {
        EXPECT_TRUE(cache->Has(sprite));
        ASSERT_NE(cache->GetSized(sprite, 20, 15), nullptr);
        cache->DropDead();
    }
    EXPECT_EQ(read, 1);
    EXPECT_TRUE(cache->IsOpaque(sprite));
    EXPECT_EQ(Middle(cache->Get(sprite)), Blue);
    EXPECT_EQ(read, 2);
}

// Pixels changed while the own texture was let go are what the answer and the opacity tell of.
TEST_F(RenderSpriteTextureCacheTest, ASpriteHasThePictureItHasNow)
{
    auto sprite = std::make_shared<Sprite>("held", 40, 30);
    std::fill(sprite->Pixels().begin(), sprite->Pixels().end(), Red);
    for (uint64_t i = 0; i <= SpriteTextureCache::KeptFrames; ++i) {
        ASSERT_TRUE(cache->Has(sprite));
        cache->GetSized(sprite, 20, 15);
        cache->DropDead();
    }
    ASSERT_TRUE(cache->IsOpaque(sprite));
    std::fill(sprite->Pixels().begin(), sprite->Pixels().end(), 0x80FF0000u);
    ++sprite->version;
    EXPECT_TRUE(cache->Has(sprite));
    EXPECT_FALSE(cache->IsOpaque(sprite));

    sprite->Pixels().resize(40 * 29);
    EXPECT_FALSE(cache->Has(sprite)) << "pixels cut short";
    EXPECT_FALSE(cache->Has(std::make_shared<Sprite>("empty", 0, 30)));
    EXPECT_FALSE(cache->Has(nullptr));
}

} // namespace
} // namespace engine::tests
