#include "engine/render/SurfaceBlend.h"

#include "engine/render/Avx2.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

#ifdef __SSE2__
// x / 255 rounded down in each 16-bit lane, for x up to 255 * 255: (x * 0x8081) >> 23.
inline __m128i Divide255(__m128i x)
{
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
#endif

// The software renderer's blend of one channel: the picture's share and the colour's, each divided down
// (truncated) on its own.
inline uint32_t Blend(uint32_t picture, uint32_t share, uint32_t keep) { return picture * keep / 255 + share; }

#ifdef MERGEFALL_AVX2
// Four pixels' channels in 16-bit lanes, blended as the four at a time below.
__attribute__((target("avx2"))) inline __m256i FillLanes(__m256i lanes, __m256i keep, __m256i shares)
{
    const __m256i divide = _mm256_set1_epi16(static_cast<short>(0x8081));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(lanes, keep), divide), 7), shares);
}

// Eight pixels at a time where the processor can, as the four at a time below; how many it blended.
__attribute__((target("avx2"))) int FillEights(const uint32_t* from, uint32_t* row, int count, const uint32_t share[4],
                                               uint32_t keep)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i keepLanes = _mm256_set1_epi16(static_cast<short>(keep));
    const __m256i shares = _mm256_set1_epi64x(static_cast<long long>(static_cast<uint64_t>(share[3]) << 48 |
                                                                      static_cast<uint64_t>(share[2]) << 32 |
                                                                      static_cast<uint64_t>(share[1]) << 16 | share[0]));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        const __m256i low = FillLanes(_mm256_unpacklo_epi8(pixels, zero), keepLanes, shares);
        const __m256i high = FillLanes(_mm256_unpackhi_epi8(pixels, zero), keepLanes, shares);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), _mm256_packus_epi16(low, high));
    }
    return x;
}
#endif

// A row of pixels (from) with a colour blended over them, into row (which may be from itself).
void FillRow(const uint32_t* from, uint32_t* row, int count, const uint32_t share[4], uint32_t keep)
{
    int x = 0;
#ifdef MERGEFALL_AVX2
    if (HasAvx2())
        x = FillEights(from, row, count, share, keep);
#endif
#ifdef __SSE2__
    // Four pixels at a time, in 16-bit lanes.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i shares = _mm_set_epi16(static_cast<short>(share[3]), static_cast<short>(share[2]),
                                         static_cast<short>(share[1]), static_cast<short>(share[0]),
                                         static_cast<short>(share[3]), static_cast<short>(share[2]),
                                         static_cast<short>(share[1]), static_cast<short>(share[0]));
    auto blendHalf = [&](__m128i lanes) { return _mm_add_epi16(Divide255(_mm_mullo_epi16(lanes, keepLanes)), shares); };
    for (; x + 4 <= count; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i low = blendHalf(_mm_unpacklo_epi8(pixels, zero));
        const __m128i high = blendHalf(_mm_unpackhi_epi8(pixels, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < count; ++x) {
        const uint32_t p = from[x];
        row[x] = Blend(p & 0xFF, share[0], keep) | Blend(p >> 8 & 0xFF, share[1], keep) << 8 |
                 Blend(p >> 16 & 0xFF, share[2], keep) << 16 | Blend(p >> 24, share[3], keep) << 24;
    }
}

// The software renderer's copy of a picture with alpha, unmodulated: a clear pixel leaves the target, an opaque
// one replaces it, any other mixes each channel as (source * a >> 8) + (target * (255 - a) >> 8), the alpha as
// if the source's were 255.
inline uint32_t MixPixel(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    if (a == 0)
        return d;
    if (a == 255)
        return s;
    auto mix = [a](uint32_t from, uint32_t over) { return (from * a >> 8) + (over * (255 - a) >> 8); };
    return mix(s & 0xFF, d & 0xFF) | mix(s >> 8 & 0xFF, d >> 8 & 0xFF) << 8 | mix(s >> 16 & 0xFF, d >> 16 & 0xFF) << 16 |
           mix(255, d >> 24) << 24;
}

// The same with modulation (colour and alpha, 255 for none), as the renderer's general copy: the source's
// channels scaled by the modulation, its colour by its alpha, each division by 255 rounding down.
inline uint32_t ModulatedPixel(uint32_t s, uint32_t d, const uint32_t mod[4])
{
    const uint32_t a = (s >> 24) * mod[3] / 255;
    auto channel = [&](int shift, uint32_t m) {
        const uint32_t from = (s >> shift & 0xFF) * m / 255 * a / 255;
        return from + (255 - a) * (d >> shift & 0xFF) / 255;
    };
    return channel(0, mod[0]) | channel(8, mod[1]) << 8 | channel(16, mod[2]) << 16 |
           (a + (255 - a) * (d >> 24) / 255) << 24;
}

#ifdef __SSE2__

// Each pixel's alpha in all four of its 16-bit lanes (two pixels a register).
inline __m128i AlphaLanes(__m128i lanes)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// The alpha lanes of two pixels.
inline __m128i AlphaMask() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }

inline __m128i MixHalf(__m128i s, __m128i d)
{
    const __m128i a = AlphaLanes(s);
    const __m128i from = _mm_or_si128(s, _mm_and_si128(AlphaMask(), _mm_set1_epi16(255)));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(from, a), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a)), 8));
}

// Four pixels as MixPixel.
inline __m128i MixFour(__m128i s, __m128i d)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i mixed = _mm_packus_epi16(MixHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                           MixHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i mixedOnes = _mm_andnot_si128(_mm_or_si128(clear, opaque), mixed);
    return _mm_or_si128(mixedOnes, _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s)));
}

inline __m128i ModulatedHalf(__m128i s, __m128i d, __m128i mod)
{
    const __m128i scaled = Divide255(_mm_mullo_epi16(s, mod));
    const __m128i a = AlphaLanes(scaled);
    const __m128i colour = Divide255(_mm_mullo_epi16(scaled, a));
    const __m128i from = _mm_or_si128(_mm_andnot_si128(AlphaMask(), colour), _mm_and_si128(AlphaMask(), scaled));
    return _mm_add_epi16(from, Divide255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}

// Four pixels as ModulatedPixel, mod in the lanes of two pixels.
inline __m128i ModulatedFour(__m128i s, __m128i d, __m128i mod)
{
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(ModulatedHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod),
                            ModulatedHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod));
}
#endif

// How the rows of one copy are blended, worked out once for all its rows: the modulation (255 for none) in the
// byte order of an ARGB pixel in memory, also packed as the 16-bit lanes of one pixel, and whether the copy is the
// renderer's plain one (unmodulated and unscaled) rather than its general one, which a scaled copy always is.
struct RowBlend {
    RowBlend(SDL_Color m, bool general)
        : mod{m.b, m.g, m.r, m.a},
          lanes(static_cast<uint64_t>(m.a) << 48 | static_cast<uint64_t>(m.r) << 32 | static_cast<uint64_t>(m.g) << 16 | m.b),
          plain(!general && m.r == 255 && m.g == 255 && m.b == 255 && m.a == 255)
    {
    }

    uint32_t mod[4];
    uint64_t lanes;
    bool plain;
};

#ifdef MERGEFALL_AVX2
// The four-at-a-time steps above, eight pixels at a time: each 16-bit lane computes as there.
__attribute__((target("avx2"))) inline __m256i Divide255Eights(__m256i x)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

__attribute__((target("avx2"))) inline __m256i AlphaLanesEights(__m256i lanes)
{
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(lanes, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

__attribute__((target("avx2"))) inline __m256i AlphaMaskEights()
{
    return _mm256_set1_epi64x(static_cast<long long>(0xFFFF000000000000ull));
}

__attribute__((target("avx2"))) inline __m256i MixHalfEights(__m256i s, __m256i d)
{
    const __m256i a = AlphaLanesEights(s);
    const __m256i from = _mm256_or_si256(s, _mm256_and_si256(AlphaMaskEights(), _mm256_set1_epi16(255)));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(from, a), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a)), 8));
}

__attribute__((target("avx2"))) inline __m256i MixEight(__m256i s, __m256i d)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i mixed = _mm256_packus_epi16(MixHalfEights(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                                              MixHalfEights(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    const __m256i opaque = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
    const __m256i mixedOnes = _mm256_andnot_si256(_mm256_or_si256(clear, opaque), mixed);
    return _mm256_or_si256(mixedOnes, _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_and_si256(opaque, s)));
}

__attribute__((target("avx2"))) inline __m256i ModulatedHalfEights(__m256i s, __m256i d, __m256i mod)
{
    const __m256i scaled = Divide255Eights(_mm256_mullo_epi16(s, mod));
    const __m256i a = AlphaLanesEights(scaled);
    const __m256i colour = Divide255Eights(_mm256_mullo_epi16(scaled, a));
    const __m256i from =
        _mm256_or_si256(_mm256_andnot_si256(AlphaMaskEights(), colour), _mm256_and_si256(AlphaMaskEights(), scaled));
    return _mm256_add_epi16(from, Divide255Eights(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
}

__attribute__((target("avx2"))) inline __m256i ModulatedEight(__m256i s, __m256i d, __m256i mod)
{
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(ModulatedHalfEights(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mod),
                               ModulatedHalfEights(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mod));
}

// CopyRow's four at a time, eight at a time where the processor can; how many pixels it copied.
__attribute__((target("avx2"))) int CopyEights(const uint32_t* from, uint32_t* row, int count, const RowBlend& blend)
{
    const bool plain = blend.plain;
    const __m256i modLanes = _mm256_set1_epi64x(static_cast<long long>(blend.lanes));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(255);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        __m256i* at = reinterpret_cast<__m256i*>(row + x);
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1)
            continue;
        if (plain && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1) {
            _mm256_storeu_si256(at, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(at);
        _mm256_storeu_si256(at, plain ? MixEight(s, d) : ModulatedEight(s, d, modLanes));
    }
    return x;
}
#endif

// A row of a picture copied over a row of the target as the renderer's plain or general copy.
void CopyRow(const uint32_t* from, uint32_t* row, int count, const RowBlend& blend)
{
    const bool plain = blend.plain;
    const uint32_t* mod = blend.mod;
    int x = 0;
#ifdef MERGEFALL_AVX2
    if (HasAvx2())
        x = CopyEights(from, row, count, blend);
#endif
#ifdef __SSE2__
    const __m128i modLanes = _mm_set1_epi64x(static_cast<long long>(blend.lanes));
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(255);
    for (; x + 4 <= count; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        __m128i* at = reinterpret_cast<__m128i*>(row + x);
        // Most of a picture is wholly opaque or wholly clear, four pixels at a time as one at a time. A clear
        // pixel leaves the target as it is, modulated or not.
        const __m128i alpha = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF)
            continue;
        if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
            _mm_storeu_si128(at, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(at);
        _mm_storeu_si128(at, plain ? MixFour(s, d) : ModulatedFour(s, d, modLanes));
    }
#endif
    for (; x < count; ++x)
        row[x] = plain ? MixPixel(from[x], row[x]) : ModulatedPixel(from[x], row[x], mod);
}

// Copies of a spread of pictures (every alpha, many colours) over a spread of targets, with and without
// modulation, made by a software renderer and by CopyRow: whether they came out the same.
bool CopiesAsRenderer()
{
    constexpr int side = 64;
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = expected ? SDL_CreateSoftwareRenderer(expected) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STREAMING, side, side)
                                    : nullptr;
    bool equal = texture != nullptr;
    std::vector<uint32_t> source(side * side);
    std::vector<uint32_t> target(side * side);
    for (size_t i = 0; i < source.size(); ++i) {
        source[i] = static_cast<uint32_t>(i % 256) << 24 | static_cast<uint32_t>(i * 7 % 256) << 16 |
                    static_cast<uint32_t>(255 - i / 16 % 256) << 8 | static_cast<uint32_t>(i * 13 % 256);
        target[i] = static_cast<uint32_t>(i * 29 % 256) << 24 | static_cast<uint32_t>(i / 16 % 256) << 16 |
                    static_cast<uint32_t>(i * 3 % 256) << 8 | static_cast<uint32_t>(255 - i % 256);
    }
    const SDL_Color mods[] = {{255, 255, 255, 255}, {255, 255, 255, 77}, {200, 31, 255, 255}, {13, 250, 99, 160}};
    if (equal) {
        SDL_UpdateTexture(texture, nullptr, source.data(), side * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    for (const SDL_Color& mod : mods) {
        if (!equal)
            break;
        std::copy(target.begin(), target.end(), static_cast<uint32_t*>(expected->pixels));
        SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(texture, mod.a);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        std::vector<uint32_t> mine = target;
        CopyRow(source.data(), mine.data(), side * side, RowBlend(mod, false));
        equal = std::equal(mine.begin(), mine.end(), static_cast<const uint32_t*>(expected->pixels));
    }
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (expected)
        SDL_FreeSurface(expected);
    return equal;
}

// Whether this renderer's software copies blend exactly as CopyRow: SDL picks its blitter by the processor, so
// the two are compared once.
bool BlendsAsRenderer()
{
    static const bool same = CopiesAsRenderer();
    return same;
}

// Which of a picture's from columns (or rows) a copy scaled to to of them reads for each: the renderer steps
// through the picture in 16.16 fixed point, from half a step in.
class NearestSteps {
public:
    NearestSteps(int from, int to) : step((from << 16) / to) {}
    int At(int i) const
    {
        return static_cast<int>((static_cast<uint32_t>(step / 2) + static_cast<uint32_t>(i) * static_cast<uint32_t>(step)) >> 16);
    }

private:
    int step;
};

// Scaled copies of a picture at a spread of sizes, with and without modulation, made by a software renderer and
// by SurfaceBlend::CopyScaled: whether they came out the same.
bool ScalesAsRenderer()
{
    constexpr int side = 96;
    constexpr int w = 37;
    constexpr int h = 23;
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = expected && mine ? SDL_CreateSoftwareRenderer(expected) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h) : nullptr;
    bool equal = texture != nullptr && SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest) == 0;
    std::vector<uint32_t> source(w * h);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint32_t>(i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : i * 37 % 256) << 24 |
                    static_cast<uint32_t>(i * 7 % 256) << 16 | static_cast<uint32_t>(255 - i / 16 % 256) << 8 |
                    static_cast<uint32_t>(i * 13 % 256);
    const SDL_Color mods[] = {{255, 255, 255, 255}, {255, 255, 255, 77}, {13, 250, 99, 160}};
    const SDL_FRect targets[] = {{3.5f, 2, 61, 40}, {10, 20.7f, 19, 11}, {0, 0, 37, 47}, {30, 9, 50.4f, 23}};
    if (equal) {
        SDL_UpdateTexture(texture, nullptr, source.data(), w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    for (const SDL_Color& mod : mods)
        for (const SDL_FRect& target : targets) {
            if (!equal)
                break;
            for (int i = 0; i < side * side; ++i)
                static_cast<uint32_t*>(expected->pixels)[i] = static_cast<uint32_t*>(mine->pixels)[i] =
                    static_cast<uint32_t>(i) * 2654435761u;
            SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(texture, mod.a);
            SDL_RenderCopyF(renderer, texture, nullptr, &target);
            SDL_RenderFlush(renderer);
            equal = SurfaceBlend::CopyScaled(mine, texture, nullptr, target, nullptr, mod, false) &&
                    std::equal(static_cast<const uint32_t*>(mine->pixels),
                               static_cast<const uint32_t*>(mine->pixels) + side * side,
                               static_cast<const uint32_t*>(expected->pixels));
        }
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(mine);
    SDL_FreeSurface(expected);
    return equal;
}

// Whether this renderer's scaled copies come out as CopyScaled's, compared once.
bool ScalesAsRendererOnce()
{
    static const bool same = ScalesAsRenderer();
    return same;
}

} // namespace

bool SurfaceBlend::Handles(const SDL_Surface* surface)
{
    return surface && surface->format && surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

namespace {

// The part of a streaming ARGB texture a copy reads, the whole texture when SOURCE is null; false when
// the texture is of another kind or the part does not lie wholly inside it.
bool ReadablePart(SDL_Texture* texture, const SDL_Rect* source, SDL_Rect& part)
{
    Uint32 format = 0;
    int access = 0;
    int w = 0;
    int h = 0;
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    part = source ? *source : SDL_Rect{0, 0, w, h};
    return part.x >= 0 && part.y >= 0 && part.w > 0 && part.h > 0 && part.x + part.w <= w && part.y + part.h <= h;
}

// The whole pixels of the picture a fill of rect blends, as the software renderer takes them: truncated, at least
// one pixel wide and high, cut to clip (the whole picture for none) and to the picture; false for none.
bool FilledPixels(const SDL_Surface* surface, const SDL_FRect& rect, const SDL_Rect* clip, SDL_Rect& shown)
{
    const SDL_Rect pixels{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
                          std::max(static_cast<int>(rect.h), 1)};
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    return SDL_IntersectRect(&pixels, clip ? clip : &whole, &shown) && SDL_IntersectRect(&shown, &whole, &shown);
}

// A colour's shares of a blend: blue, green, red, alpha (the byte order of an ARGB pixel in memory), and what
// is kept of the pixel beneath.
struct FillColour {
    uint32_t share[4];
    uint32_t keep;

    explicit FillColour(SDL_Color c)
        : share{c.b * uint32_t{c.a} / 255, c.g * uint32_t{c.a} / 255, c.r * uint32_t{c.a} / 255, c.a},
          keep(255 - uint32_t{c.a})
    {
    }
};

uint32_t* Row(SDL_Surface* surface, int y, int x)
{
    return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                       static_cast<ptrdiff_t>(y) * surface->pitch) + x;
}

const uint32_t* Row(const SDL_Surface* surface, int y, int x)
{
    return reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(surface->pixels) +
                                             static_cast<ptrdiff_t>(y) * surface->pitch) + x;
}

} // namespace

void SurfaceBlend::FillRect(SDL_Surface* surface, const SDL_FRect& rect, const SDL_Rect* clip, SDL_Color colour)
{
    SDL_Rect shown;
    if (!FilledPixels(surface, rect, clip, shown))
        return;
    const FillColour fill(colour);
    for (int y = shown.y; y < shown.y + shown.h; ++y)
        FillRow(Row(surface, y, shown.x), Row(surface, y, shown.x), shown.w, fill.share, fill.keep);
}

namespace {

// The pixels of surface that a copy from a picture whose corner lies at origin reaches within clip (the whole
// surface for none); false for none.
bool CopiedPixels(const SDL_Surface* surface, const SDL_Surface* from, const SDL_Rect* clip, SDL_Point origin,
                  SDL_Rect& shown)
{
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    const SDL_Rect source{origin.x, origin.y, from->w, from->h};
    return SDL_IntersectRect(clip ? clip : &whole, &whole, &shown) && SDL_IntersectRect(&shown, &source, &shown);
}

} // namespace

void SurfaceBlend::Copy(SDL_Surface* surface, const SDL_Surface* from, const SDL_Rect* clip, SDL_Point origin)
{
    SDL_Rect shown;
    if (!CopiedPixels(surface, from, clip, origin, shown))
        return;
    for (int y = shown.y; y < shown.y + shown.h; ++y)
        std::copy_n(Row(from, y - origin.y, shown.x - origin.x), shown.w, Row(surface, y, shown.x));
}

void SurfaceBlend::CopyAndFill(SDL_Surface* surface, const SDL_Surface* from, const SDL_Rect* clip,
                               const SDL_FRect& rect, SDL_Color colour, SDL_Point origin)
{
    SDL_Rect shown;
    SDL_Rect filled;
    if (!CopiedPixels(surface, from, clip, origin, shown))
        return;
    if (!FilledPixels(surface, rect, &shown, filled)) {
        Copy(surface, from, &shown, origin);
        return;
    }
    const FillColour fill(colour);
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        auto source = [&](int x) { return Row(from, y - origin.y, x - origin.x); };
        if (y < filled.y || y >= filled.y + filled.h) {
            std::copy_n(source(shown.x), shown.w, Row(surface, y, shown.x));
            continue;
        }
        std::copy_n(source(shown.x), filled.x - shown.x, Row(surface, y, shown.x));
        FillRow(source(filled.x), Row(surface, y, filled.x), filled.w, fill.share, fill.keep);
        const int right = filled.x + filled.w;
        std::copy_n(source(right), shown.x + shown.w - right, Row(surface, y, right));
    }
}

bool SurfaceBlend::CopyTexture(SDL_Surface* surface, SDL_Texture* texture, const SDL_Rect* source,
                               const SDL_FRect& target, const SDL_Rect* clip, SDL_Color mod)
{
    SDL_Rect part;
    if (!Handles(surface) || !ReadablePart(texture, source, part))
        return false;
    // Whole pixels as the software renderer takes them: truncated.
    const SDL_Rect at{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                      static_cast<int>(target.h)};
    if (at.w != part.w || at.h != part.h || !BlendsAsRenderer())
        return false;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&at, clip ? clip : &whole, &shown) || !SDL_IntersectRect(&shown, &whole, &shown))
        return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return false;
    const RowBlend blend(mod, false);
    const auto* from = static_cast<const unsigned char*>(pixels) +
                       static_cast<ptrdiff_t>(part.y + shown.y - at.y) * pitch + (part.x + shown.x - at.x) * 4;
    auto* to = static_cast<unsigned char*>(surface->pixels) + static_cast<ptrdiff_t>(shown.y) * surface->pitch +
               shown.x * 4;
    for (int y = 0; y < shown.h; ++y)
        CopyRow(reinterpret_cast<const uint32_t*>(from + static_cast<ptrdiff_t>(y) * pitch),
                reinterpret_cast<uint32_t*>(to + static_cast<ptrdiff_t>(y) * surface->pitch), shown.w, blend);
    SDL_UnlockTexture(texture);
    return true;
}

bool SurfaceBlend::CopyScaled(SDL_Surface* surface, SDL_Texture* texture, const SDL_Rect* source,
                              const SDL_FRect& target, const SDL_Rect* clip, SDL_Color mod, bool checked)
{
    SDL_Rect part;
    SDL_ScaleMode scaling = SDL_ScaleModeLinear;
    if (!Handles(surface) || !ReadablePart(texture, source, part) ||
        SDL_GetTextureScaleMode(texture, &scaling) != 0 || scaling != SDL_ScaleModeNearest)
        return false;
    // Whole pixels as the software renderer takes them: truncated. Only a copy it would not cut makes the same
    // steps through the picture as here.
    const SDL_Rect at{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                      static_cast<int>(target.h)};
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect inside;
    if (target.x < 0 || target.y < 0 || at.w <= 0 || at.h <= 0 || (at.w == part.w && at.h == part.h) ||
        !SDL_IntersectRect(&at, clip ? clip : &whole, &inside) || !SDL_RectEquals(&inside, &at) ||
        !SDL_IntersectRect(&at, &whole, &inside) || !SDL_RectEquals(&inside, &at) || (checked && !ScalesAsRendererOnce()))
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return false;
    const RowBlend blend(mod, true);
    const NearestSteps columns(part.w, at.w);
    const NearestSteps rows(part.h, at.h);
    std::vector<int> reads(static_cast<size_t>(at.w));
    for (int x = 0; x < at.w; ++x)
        reads[static_cast<size_t>(x)] = part.x + columns.At(x);
    std::vector<uint32_t> picked(static_cast<size_t>(at.w));
    for (int y = 0; y < at.h; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(pixels) +
                                                             static_cast<ptrdiff_t>(part.y + rows.At(y)) * pitch);
        for (int x = 0; x < at.w; ++x)
            picked[static_cast<size_t>(x)] = from[reads[static_cast<size_t>(x)]];
        CopyRow(picked.data(),
                reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(at.y + y) * surface->pitch) + at.x,
                at.w, blend);
    }
    SDL_UnlockTexture(texture);
    return true;
}

} // namespace engine
