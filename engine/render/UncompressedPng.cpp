#include "engine/render/UncompressedPng.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
// Eight bits a channel, red, green, blue and alpha; deflate, the usual filters, no interlacing.
constexpr uint8_t BitDepth = 8;
constexpr uint8_t ColourRgba = 6;
// A deflate block stored as it is holds at most this many bytes.
constexpr size_t StoredBlock = 65535;
// A zlib stream of 32 KiB windows, no dictionary, fastest: its header's check bits make it a multiple of 31.
constexpr uint8_t ZlibHeader[2] = {0x78, 0x01};
constexpr size_t ChunkFrame = 12;
constexpr size_t HeaderData = 13;
// The text chunk's keyword for the key of the picture the file holds.
constexpr std::string_view KeyWord("Mergefall\0", 10);

void PutBig(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift));
}

uint32_t GetBig(std::string_view bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

uint32_t Crc(std::string_view bytes)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (char byte : bytes)
        c = table[(c ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// zlib's check of the data a stream holds, summed a run of bytes at a time: the plain sum, and the sum of every
// prefix, which is each byte weighted by how many prefixes hold it (sums without a chain from byte to byte, that
// the processor takes sixteen bytes at a time where it can).
class Adler {
public:
    void Add(const uint8_t* bytes, size_t count)
    {
        // Runs short enough that no sum of one can overflow.
        constexpr size_t Run = 4096;
        while (count > 0) {
            const size_t run = count < Run ? count : Run;
            uint64_t sum = 0;
            uint64_t weighted = 0;
            Sum(bytes, run, sum, weighted);
            b = static_cast<uint32_t>((b + run * a + weighted) % Modulus);
            a = static_cast<uint32_t>((a + sum) % Modulus);
            bytes += run;
            count -= run;
        }
    }
    uint32_t Value() const { return b << 16 | a; }

private:
    // The sum of the COUNT bytes, and each weighted by COUNT less its place (the first by COUNT, the last by 1).
    static void Sum(const uint8_t* bytes, size_t count, uint64_t& sum, uint64_t& weighted)
    {
        size_t done = 0;
#ifdef __SSE2__
        // Sixteen bytes a step: their sum, and their sum weighted 16 down to 1 within the step; every byte of a
        // later step weighs 16 less per step in all, which the sum of the sums before each step gives.
        const size_t steps = count / 16;
        const __m128i zero = _mm_setzero_si128();
        const __m128i firstHalf = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
        const __m128i secondHalf = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
        __m128i sums = zero;
        __m128i sumsBefore = zero;
        __m128i within = zero;
        for (size_t step = 0; step < steps; ++step) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + step * 16));
            sumsBefore = _mm_add_epi32(sumsBefore, sums);
            sums = _mm_add_epi32(sums, _mm_sad_epu8(chunk, zero));
            within = _mm_add_epi32(within, _mm_madd_epi16(_mm_unpacklo_epi8(chunk, zero), firstHalf));
            within = _mm_add_epi32(within, _mm_madd_epi16(_mm_unpackhi_epi8(chunk, zero), secondHalf));
        }
        const auto lanes = [](__m128i v) {
            alignas(16) uint32_t lane[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(lane), v);
            return static_cast<uint64_t>(lane[0]) + lane[1] + lane[2] + lane[3];
        };
        done = steps * 16;
        sum = lanes(sums);
        // Every byte of the steps also weighs one more for each byte after them.
        weighted = 16 * lanes(sumsBefore) + lanes(within) + (count - done) * sum;
#endif
        for (size_t i = done; i < count; ++i) {
            sum += bytes[i];
            weighted += (count - i) * bytes[i];
        }
    }

    static constexpr uint32_t Modulus = 65521;
    uint32_t a = 1;
    uint32_t b = 0;
};

void PutChunk(std::string& out, const char* type, std::string_view data)
{
    PutBig(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    PutBig(out, Crc(std::string_view(out).substr(typeAt)));
}

// A row as PNG keeps it: the filter byte (none), then each pixel's red, green, blue and alpha.
void PutRow(std::string& out, const uint32_t* pixels, int width)
{
    out.push_back('\0');
    for (int x = 0; x < width; ++x) {
        const uint32_t p = pixels[x];
        const char rgba[4] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p),
                              static_cast<char>(p >> 24)};
        out.append(rgba, 4);
    }
}

// Every machine the game runs on keeps its words little-endian.
static_assert(std::endian::native == std::endian::little);

// COUNT pixels' red, green, blue and alpha bytes as 0xAARRGGBB words: read as a word they are 0xAABBGGRR, so red
// and blue trade places.
void ToPixels(const uint8_t* rgba, size_t count, uint32_t* pixels)
{
    for (size_t x = 0; x < count; ++x) {
        uint32_t word;
        std::memcpy(&word, rgba + x * 4, 4);
        pixels[x] = (word & 0xFF00FF00u) | (word & 0xFF) << 16 | (word >> 16 & 0xFF);
    }
}

// The rows' bytes, as one zlib stream of stored deflate blocks.
std::string Stream(const std::string& rows)
{
    std::string stream(reinterpret_cast<const char*>(ZlibHeader), 2);
    for (size_t at = 0; at < rows.size() || at == 0; at += StoredBlock) {
        const size_t length = std::min(StoredBlock, rows.size() - at);
        const bool last = at + length >= rows.size();
        stream.push_back(last ? '\x01' : '\x00');
        const auto lengthBits = static_cast<uint16_t>(length);
        const auto complement = static_cast<uint16_t>(~lengthBits);
        const char lengths[4] = {static_cast<char>(lengthBits), static_cast<char>(lengthBits >> 8),
                                 static_cast<char>(complement), static_cast<char>(complement >> 8)};
        stream.append(lengths, 4);
        stream.append(rows, at, length);
    }
    Adler adler;
    adler.Add(reinterpret_cast<const uint8_t*>(rows.data()), rows.size());
    PutBig(stream, adler.Value());
    return stream;
}

// Whether AT holds the frame of a stored deflate block of LENGTH bytes, the LAST of its stream or not.
bool StoredFrame(const uint8_t* at, size_t length, bool last)
{
    const auto stored = static_cast<size_t>(at[1] | at[2] << 8);
    const auto complement = static_cast<size_t>(at[3] | at[4] << 8);
    return at[0] == (last ? 1 : 0) && stored == length && complement == (~length & 0xFFFF);
}

// The header this form writes for a picture of WIDTH x HEIGHT.
std::string Header(int width, int height)
{
    std::string header;
    PutBig(header, static_cast<uint32_t>(width));
    PutBig(header, static_cast<uint32_t>(height));
    const char rest[5] = {static_cast<char>(BitDepth), static_cast<char>(ColourRgba), 0, 0, 0};
    header.append(rest, 5);
    return header;
}

// The chunk that names the picture KEY.
std::string KeyChunk(std::string_view key)
{
    std::string chunk;
    PutChunk(chunk, "tEXt", std::string(KeyWord) + std::string(key));
    return chunk;
}

} // namespace

std::string UncompressedPng::Encode(const Sprite& sprite, std::string_view key)
{
    const int width = sprite.Width();
    const int height = sprite.Height();
    std::string rows;
    rows.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 4 + 1));
    for (int y = 0; y < height; ++y)
        PutRow(rows, sprite.Pixels().data() + static_cast<size_t>(y) * static_cast<size_t>(width), width);
    std::string out(Signature);
    PutChunk(out, "IHDR", Header(width, height));
    out += KeyChunk(key);
    PutChunk(out, "IDAT", Stream(rows));
    PutChunk(out, "IEND", "");
    return out;
}

std::optional<std::pair<int, int>> UncompressedPng::SizeOf(std::string_view bytes)
{
    // No picture this game keeps is larger; nor could its rows be counted in a PNG's blocks.
    constexpr uint32_t Largest = 16384;
    const size_t headerAt = Signature.size();
    if (bytes.size() < headerAt + ChunkFrame + HeaderData || bytes.substr(0, headerAt) != Signature ||
        GetBig(bytes, headerAt) != HeaderData || bytes.substr(headerAt + 4, 4) != "IHDR")
        return std::nullopt;
    const uint32_t width = GetBig(bytes, headerAt + 8);
    const uint32_t height = GetBig(bytes, headerAt + 12);
    if (width == 0 || height == 0 || width > Largest || height > Largest ||
        bytes.substr(headerAt + 8, HeaderData) != Header(static_cast<int>(width), static_cast<int>(height)))
        return std::nullopt;
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

UncompressedPng::Found UncompressedPng::Decode(std::string_view bytes, std::string_view key, Sprite& sprite)
{
    const Found found = Decode(bytes, key, sprite.Width(), sprite.Height(), sprite.Pixels().data(),
                               static_cast<size_t>(sprite.Width()) * 4);
    if (found == Found::Picture)
        ++sprite.version;
    return found;
}

UncompressedPng::Found UncompressedPng::Decode(std::string_view bytes, std::string_view key, int pictureWidth,
                                               int pictureHeight, uint32_t* pixels, size_t pitch)
{
    if (pictureWidth < 0 || pictureHeight < 0)
        return Found::OtherFile;
    const auto width = static_cast<size_t>(pictureWidth);
    const auto height = static_cast<size_t>(pictureHeight);
    const size_t rowBytes = width * 4 + 1;
    const size_t rowsBytes = rowBytes * height;
    const size_t blocks = rowsBytes == 0 ? 1 : (rowsBytes + StoredBlock - 1) / StoredBlock;
    const size_t streamBytes = 2 + blocks * 5 + rowsBytes + 4;
    const size_t headerAt = Signature.size();
    const size_t keyAt = headerAt + ChunkFrame + HeaderData;
    const std::string keyChunk = KeyChunk(key);
    const size_t dataAt = keyAt + keyChunk.size();
    const size_t endAt = dataAt + ChunkFrame + streamBytes;
    // A file of this form begins as Encode begins it for this picture of this size, down to the frame of its first
    // stored block; other writers compress.
    if (bytes.size() < dataAt + 15 || bytes.substr(0, headerAt) != Signature ||
        GetBig(bytes, headerAt) != HeaderData || bytes.substr(headerAt + 4, 4) != "IHDR" ||
        bytes.substr(headerAt + 8, HeaderData) != Header(pictureWidth, pictureHeight) ||
        bytes.substr(keyAt, keyChunk.size()) != keyChunk ||
        bytes.substr(dataAt + 4, 4) != "IDAT" ||
        bytes.substr(dataAt + 8, 2) != std::string_view(reinterpret_cast<const char*>(ZlibHeader), 2) ||
        !StoredFrame(reinterpret_cast<const uint8_t*>(bytes.data() + dataAt + 10), std::min(StoredBlock, rowsBytes),
                     blocks == 1))
        return Found::OtherFile;
    if (bytes.size() != endAt + ChunkFrame || GetBig(bytes, dataAt) != streamBytes ||
        bytes.substr(endAt, 8) != std::string_view("\0\0\0\0IEND", 8))
        return Found::Damaged;
    // Where each block's share of the rows lies, once its frame checks out.
    const auto* at = reinterpret_cast<const uint8_t*>(bytes.data() + dataAt + 10);
    std::vector<const uint8_t*> runs;
    runs.reserve(blocks);
    Adler adler;
    for (size_t block = 0; block < blocks; ++block) {
        const size_t length = std::min(StoredBlock, rowsBytes - block * StoredBlock);
        if (!StoredFrame(at, length, block + 1 == blocks))
            return Found::Damaged;
        runs.push_back(at + 5);
        adler.Add(at + 5, length);
        at += 5 + length;
    }
    if (GetBig(bytes, static_cast<size_t>(reinterpret_cast<const char*>(at) - bytes.data())) != adler.Value())
        return Found::Damaged;
    // Byte K of the rows, wherever its block put it.
    const auto byteAt = [&runs](size_t k) { return runs[k / StoredBlock][k % StoredBlock]; };
    for (size_t y = 0; y < height; ++y)
        if (byteAt(y * rowBytes) != 0)
            return Found::Damaged;
    for (size_t y = 0; y < height; ++y) {
        const size_t first = y * rowBytes + 1;
        uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(pixels) + y * pitch);
        if (first % StoredBlock + width * 4 <= StoredBlock) {
            ToPixels(runs[first / StoredBlock] + first % StoredBlock, width, row);
            continue;
        }
        // A row that runs from one block into the next: its bytes gathered first.
        std::vector<uint8_t> bytesOfRow(width * 4);
        for (size_t k = 0; k < bytesOfRow.size(); ++k)
            bytesOfRow[k] = byteAt(first + k);
        ToPixels(bytesOfRow.data(), width, row);
    }
    return Found::Picture;
}

} // namespace engine
