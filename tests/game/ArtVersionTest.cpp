// The pictures kept in a player's cache folder are only ever shown for the art version that drew them, so every
// change to what the painters draw must come with a new Art::Version: this test knows the pictures each version
// draws, by a fingerprint of all their pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "game/art/Art.h"
#include "tests/game/EveryPicture.h"
#include "tests/engine/TempDir.h"

namespace game::tests {
namespace {

// FNV-1a over the sizes and pixels of the pictures.
uint64_t Fingerprint(const std::vector<engine::SpritePtr>& sprites)
{
    uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (word >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    for (const engine::SpritePtr& sprite : sprites) {
        add(static_cast<uint32_t>(sprite->Width()));
        add(static_cast<uint32_t>(sprite->Height()));
        for (uint32_t pixel : sprite->Pixels())
            add(pixel);
    }
    return hash;
}

TEST(ArtVersionTest, ThePicturesAreTheOnesTheirVersionDraws)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a page keeps no pictures, and its maths library rounds a few of them otherwise";
#endif
    // A cache folder of its own, empty, so that every picture is painted here and now.
    engine::tests::TempDir cache;
    ::setenv("MERGEFALL_CACHE_DIR", cache.Path().c_str(), 1);
    constexpr int version = 5;
    constexpr uint64_t fingerprint = 0xe5ae3f82b647166c;
    const uint64_t drawn = Fingerprint(EveryPicture());
    ::unsetenv("MERGEFALL_CACHE_DIR");
    std::ostringstream hex;
    hex << std::hex << "0x" << drawn;
    EXPECT_EQ(Art::Version, version) << "a new version: the fingerprint of its pictures is " << hex.str();
    EXPECT_EQ(drawn, fingerprint) << "the pictures changed: make Art::Version one more, and this test's version "
                                  << Art::Version + 1 << " and fingerprint " << hex.str();
}

} // namespace
} // namespace game::tests
