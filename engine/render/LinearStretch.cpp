#include "engine/render/LinearStretch.h"

#include "engine/render/Avx2.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace {

// Weights are sevenths of a bit short of a byte: 128 is the whole of a neighbour.
constexpr int Whole = 128;

// Where each of a scaled picture's columns (or rows) takes its colour from, as SDL's smooth stretch steps
// through the source in 16.16 fixed point: the first of the two source pixels it mixes, and the share (of Whole)
// of the second. Those before the first source pixel's centre take the first one whole, those past the last
// source pixel's centre the last one whole.
struct Sample {
    int first;
    int share;
};

std::vector<Sample> Samples(int from, int to)
{
    const int step = static_cast<int>((static_cast<int64_t>(from) << 16) / to);
    // The first drawn pixel's centre, in source pixels, rounded as SDL rounds it, less half a pixel.
    const int64_t start = ((static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    std::vector<Sample> samples(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        const int64_t at = start + static_cast<int64_t>(i) * step;
        const int index = static_cast<int>(static_cast<uint32_t>(at) >> 16);
        if (at < 0)
            samples[static_cast<size_t>(i)] = {0, 0};
        else if (index > from - 2)
            samples[static_cast<size_t>(i)] = {from - 2, Whole};
        else
            samples[static_cast<size_t>(i)] = {index, static_cast<int>(static_cast<uint32_t>(at >> 9) & (Whole - 1))};
    }
    return samples;
}

const uint32_t* RowOf(const SDL_Surface& surface, int y)
{
    return reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(surface.pixels) +
                                             static_cast<ptrdiff_t>(y) * surface.pitch);
}

uint32_t* RowOf(SDL_Surface& surface, int y)
{
    return reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch);
}

#ifdef MERGEFALL_AVX2
// MixRows below, four pixels (sixteen channels) at a time where the processor can; how many pixels it mixed.
__attribute__((target("avx2"))) int MixRowsFours(const uint32_t* top, const uint32_t* bottom, int share, int count,
                                                 uint16_t* mixed)
{
    const __m256i topWeight = _mm256_set1_epi16(static_cast<short>(Whole - share));
    const __m256i bottomWeight = _mm256_set1_epi16(static_cast<short>(share));
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x)));
        const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(mixed + 4 * x),
                            _mm256_add_epi16(_mm256_mullo_epi16(a, topWeight), _mm256_mullo_epi16(b, bottomWeight)));
    }
    return x;
}
#endif

// Two source rows mixed, each channel of each pixel to a 16-bit value of Whole times its scale: top * (Whole -
// share) + bottom * share.
void MixRows(const uint32_t* top, const uint32_t* bottom, int share, int count, uint16_t* mixed)
{
    int x = 0;
#ifdef MERGEFALL_AVX2
    if (HasAvx2())
        x = MixRowsFours(top, bottom, share, count, mixed);
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i topWeight = _mm_set1_epi16(static_cast<short>(Whole - share));
    const __m128i bottomWeight = _mm_set1_epi16(static_cast<short>(share));
    for (; x + 4 <= count; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
        const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), topWeight),
                                          _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), bottomWeight));
        const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), topWeight),
                                           _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), bottomWeight));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + 4 * x), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(mixed + 4 * x + 8), high);
    }
#endif
    for (; x < count; ++x)
        for (int c = 0; c < 4; ++c)
            mixed[4 * x + c] = static_cast<uint16_t>((top[x] >> (8 * c) & 0xFF) * static_cast<uint32_t>(Whole - share) +
                                                     (bottom[x] >> (8 * c) & 0xFF) * static_cast<uint32_t>(share));
}

#ifdef __SSE2__
// A drawn column's weights, in the order of its source pair's channels interleaved: first, second, first, second...
struct Weights {
    __m128i lanes;
};
#endif

#ifdef MERGEFALL_AVX2
// The column pass below, two drawn pixels to a register and eight to a store where the processor can; how many
// pixels it made.
// Drawn pixels x and x + 1, each channel in a 32-bit lane, in the halves of a register.
__attribute__((target("avx2"))) inline __m256i TwoColumns(const uint16_t* mixed, const Sample* samples,
                                                          const Weights* weights, int x)
{
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + 4 * samples[x].first));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + 4 * samples[x + 1].first));
    const __m256i pair = _mm256_inserti128_si256(_mm256_castsi128_si256(first), second, 1);
    const __m256i lanes = _mm256_unpacklo_epi16(pair, _mm256_unpackhi_epi64(pair, pair));
    const __m256i both = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + x));
    return _mm256_srli_epi32(_mm256_madd_epi16(lanes, both), 14);
}

__attribute__((target("avx2"))) int MixColumnsEights(const uint16_t* mixed, const Sample* samples,
                                                     const Weights* weights, int count, uint32_t* row)
{
    // Packed by halves, the pixels come out as x, x + 2, x + 4, x + 6 | x + 1, x + 3, x + 5, x + 7.
    const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i low = _mm256_packs_epi32(TwoColumns(mixed, samples, weights, x),
                                               TwoColumns(mixed, samples, weights, x + 2));
        const __m256i high = _mm256_packs_epi32(TwoColumns(mixed, samples, weights, x + 4),
                                                TwoColumns(mixed, samples, weights, x + 6));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x),
                            _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high), inOrder));
    }
    return x;
}
#endif

// Each drawn column's source pair and weights, as the column pass reads them.
class Columns {
public:
    explicit Columns(int from, int to) : samples(Samples(from, to))
    {
#ifdef __SSE2__
        weights.reserve(samples.size());
        for (const Sample& s : samples)
            weights.push_back({_mm_set1_epi32(s.share << 16 | (Whole - s.share))});
#endif
    }

    // One scaled row from a row of mixed source pixels: each drawn pixel mixes its two source pixels by its share,
    // the sum (of Whole times Whole times the colour) cut down to a byte.
    void Mix(const uint16_t* mixed, uint32_t* row) const
    {
        const int count = static_cast<int>(samples.size());
        int x = 0;
#ifdef MERGEFALL_AVX2
        if (HasAvx2())
            x = MixColumnsEights(mixed, samples.data(), weights.data(), count, row);
#endif
#ifdef __SSE2__
        auto pixel = [&](int i) {
            const __m128i pair =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + 4 * samples[static_cast<size_t>(i)].first));
            const __m128i lanes = _mm_unpacklo_epi16(pair, _mm_unpackhi_epi64(pair, pair));
            return _mm_srli_epi32(_mm_madd_epi16(lanes, weights[static_cast<size_t>(i)].lanes), 14);
        };
        for (; x + 4 <= count; x += 4) {
            const __m128i two = _mm_packs_epi32(pixel(x), pixel(x + 1));
            const __m128i other = _mm_packs_epi32(pixel(x + 2), pixel(x + 3));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(two, other));
        }
#endif
        for (; x < count; ++x) {
            const Sample& s = samples[static_cast<size_t>(x)];
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                const uint32_t sum = mixed[4 * s.first + c] * static_cast<uint32_t>(Whole - s.share) +
                                     mixed[4 * (s.first + 1) + c] * static_cast<uint32_t>(s.share);
                out |= (sum >> 14) << (8 * c);
            }
            row[x] = out;
        }
    }

private:
    std::vector<Sample> samples;
#ifdef __SSE2__
    std::vector<Weights> weights;
#endif
};

bool Takes(const SDL_Surface* from, const SDL_Surface* to)
{
    return from && to && from->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           to->format->format == SDL_PIXELFORMAT_ARGB8888 && from->w >= 2 && from->h >= 2 && to->w > 0 && to->h > 0 &&
           from->w <= 0xFFFF && from->h <= 0xFFFF && to->w <= 0xFFFF && to->h <= 0xFFFF && !SDL_MUSTLOCK(from) &&
           !SDL_MUSTLOCK(to);
}

void Stretch(const SDL_Surface& from, SDL_Surface& to)
{
    const Columns columns(from.w, to.w);
    const std::vector<Sample> rows = Samples(from.h, to.h);
    std::vector<uint16_t> mixed(4 * static_cast<size_t>(from.w));
    for (int y = 0; y < to.h; ++y) {
        const Sample& r = rows[static_cast<size_t>(y)];
        const int bottom = r.share == 0 ? r.first : r.first + 1;
        MixRows(RowOf(from, r.first), RowOf(from, bottom), r.share, from.w, mixed.data());
        columns.Mix(mixed.data(), RowOf(to, y));
    }
}

// Pictures of every alpha and many colours scaled down, up and both at once, by SDL's stretch and here: whether
// every one came out the same.
bool ScalesAsSdl()
{
    struct Sizes {
        int fromW, fromH, toW, toH;
    };
    const Sizes sizes[] = {{126, 135, 94, 77}, {37, 23, 61, 40}, {16, 16, 3, 3}, {16, 16, 22, 22},
                           {5, 7, 2, 2},       {2, 2, 9, 13},    {96, 96, 95, 97}, {41, 3, 17, 29}};
    bool same = true;
    for (const Sizes& s : sizes) {
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, s.fromW, s.fromH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, s.toW, s.toH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* mine = SDL_CreateRGBSurfaceWithFormat(0, s.toW, s.toH, 32, SDL_PIXELFORMAT_ARGB8888);
        same = same && from && theirs && mine;
        if (same) {
            for (int y = 0; y < s.fromH; ++y)
                for (int x = 0; x < s.fromW; ++x)
                    RowOf(*from, y)[x] =
                        static_cast<uint32_t>(y * s.fromW + x + 1) * 2654435761u ^ static_cast<uint32_t>(x * 73 % 256) << 24;
            same = SDL_SoftStretchLinear(from, nullptr, theirs, nullptr) == 0;
            Stretch(*from, *mine);
            for (int y = 0; same && y < s.toH; ++y)
                for (int x = 0; x < s.toW; ++x)
                    same = same && RowOf(*theirs, y)[x] == RowOf(*mine, y)[x];
        }
        SDL_FreeSurface(from);
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(mine);
    }
    return same;
}

} // namespace

bool LinearStretch::ScalesItself()
{
    static const bool same = ScalesAsSdl();
    return same;
}

int LinearStretch::Scale(SDL_Surface* from, SDL_Surface* to)
{
    if (!Takes(from, to) || !ScalesItself())
        return SDL_SoftStretchLinear(from, nullptr, to, nullptr);
    Stretch(*from, *to);
    return 0;
}

} // namespace engine
