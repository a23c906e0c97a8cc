#include "engine/render/SurfaceBlend.h"

#include <algorithm>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// The software renderer's blend of one channel: the picture's share and the colour's, each divided down
// (truncated) on its own.
inline uint32_t Blend(uint32_t picture, uint32_t share, uint32_t keep) { return picture * keep / 255 + share; }

void FillRow(uint32_t* row, int count, const uint32_t share[4], uint32_t keep)
{
    int x = 0;
#ifdef __SSE2__
    // Four pixels at a time in 16-bit lanes; x / 255 for x up to 65025 is (x * 0x8081) >> 23.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i shares = _mm_set_epi16(static_cast<short>(share[3]), static_cast<short>(share[2]),
                                         static_cast<short>(share[1]), static_cast<short>(share[0]),
                                         static_cast<short>(share[3]), static_cast<short>(share[2]),
                                         static_cast<short>(share[1]), static_cast<short>(share[0]));
    auto blendHalf = [&](__m128i lanes) {
        const __m128i product = _mm_mullo_epi16(lanes, keepLanes);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(product, magic), 7), shares);
    };
    for (; x + 4 <= count; x += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(row + x);
        const __m128i pixels = _mm_loadu_si128(at);
        const __m128i low = blendHalf(_mm_unpacklo_epi8(pixels, zero));
        const __m128i high = blendHalf(_mm_unpackhi_epi8(pixels, zero));
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
#endif
    for (; x < count; ++x) {
        const uint32_t p = row[x];
        row[x] = Blend(p & 0xFF, share[0], keep) | Blend(p >> 8 & 0xFF, share[1], keep) << 8 |
                 Blend(p >> 16 & 0xFF, share[2], keep) << 16 | Blend(p >> 24, share[3], keep) << 24;
    }
}

} // namespace

bool SurfaceBlend::Handles(const SDL_Surface* surface)
{
    return surface && surface->format && surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

void SurfaceBlend::FillRect(SDL_Surface* surface, const SDL_FRect& rect, const SDL_Rect* clip, SDL_Color colour)
{
    // Whole pixels as the software renderer takes them: truncated, at least one pixel wide and high.
    const SDL_Rect pixels{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
                          std::max(static_cast<int>(rect.h), 1)};
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&pixels, clip ? clip : &whole, &shown) || !SDL_IntersectRect(&shown, &whole, &shown))
        return;
    const uint32_t a = colour.a;
    const uint32_t keep = 255 - a;
    // Blue, green, red, alpha: the byte order of an ARGB pixel in memory.
    const uint32_t share[4] = {colour.b * a / 255, colour.g * a / 255, colour.r * a / 255, a};
    auto* base = static_cast<unsigned char*>(surface->pixels);
    for (int y = shown.y; y < shown.y + shown.h; ++y)
        FillRow(reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * surface->pitch) + shown.x, shown.w,
                share, keep);
}

} // namespace engine
