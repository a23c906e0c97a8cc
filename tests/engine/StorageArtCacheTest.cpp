// Pictures kept in the cache folder come back pixel for pixel; a missing, damaged or mis-sized one is simply not
// there, a link planted in the cache's place is never written through, and other versions' folders are cleared.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ArtCache.h"
#include "engine/render/PngFile.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Files.h"
#include "tests/engine/TempDir.h"

namespace engine::tests {
namespace {

namespace fs = std::filesystem;

// A picture with every kind of pixel the painters leave: opaque, half seen, and clear ones that still carry a
// colour (what an eraser leaves), all different.
Sprite Picture(int width = 37, int height = 23)
{
    // The colour is the upper 24 bits of i times a large odd constant, cut to 32 bits, so
    // neighbours differ and the same size gives the same picture on every call. Pixel 0 is
    // 0xFF000000, pixel 1 is 0x079E3779 (alpha 1 * 7) and pixel 2 is 0x003C6EF3, clear but still
    // coloured.
    Sprite sprite("picture", width, height);
    for (size_t i = 0; i < sprite.Pixels().size(); ++i) {
        const uint32_t alpha = i % 3 == 0 ? 0xFF : i % 3 == 1 ? static_cast<uint32_t>(i * 7 % 256) : 0;
        sprite.Pixels()[i] = alpha << 24 | static_cast<uint32_t>(i * 2654435761u) >> 8;
    }
    return sprite;
}

// A file that cannot be read gives the same empty string as an empty file, so this alone does not
// tell the two apart.
std::string Read(const fs::path& file) { return Files::ReadText(file).value_or(""); }

// The rows a kept picture's zlib stream of stored blocks holds, and the check the stream ends with.
struct StoredStream {
    std::string rows;
    uint32_t check = 0;
};

// Walks the block frames without inflating anything, so it works only on stored blocks that lie in
// a single IDAT chunk. The file must hold that chunk and a whole stream.
StoredStream Unstored(const std::string& file)
{
    // The data chunk's type, after its length.
    const std::string_view stream = std::string_view(file).substr(file.find("IDAT") + 4);
    StoredStream out;
    // The two bytes skipped are the zlib header.
    size_t at = 2;
    // A stored block opens with five bytes: a flag byte whose lowest bit marks the last block, a
    // two-byte length and that length's complement. The body adds the length and the loop step
    // adds the five, after the last block too, so `at` ends on the check.
    for (bool last = false; !last && at + 5 <= stream.size(); at += 5) {
        last = (stream[at] & 1) != 0;
        // The length has its low byte first: 05 00 is 5, the single row of a 1 x 1 picture. The
        // casts keep bytes of 0x80 and above from turning negative.
        const size_t length = static_cast<uint8_t>(stream[at + 1]) | static_cast<uint8_t>(stream[at + 2]) << 8;
        out.rows.append(stream.substr(at + 5, length));
        at += length;
    }
    // Unlike the block lengths, the check is stored with its high byte first.
    for (size_t i = 0; i < 4; ++i)
        out.check = out.check << 8 | static_cast<uint8_t>(stream[at + i]);
    return out;
}

// zlib's check of some bytes, summed one byte after another as its definition gives it.
uint32_t PlainAdler(std::string_view bytes)
{
    // The sums start at 1 and 0, so no bytes at all give 1. The single byte 'a' (97) makes both
    // sums 98, which gives 0x00620062.
    uint32_t a = 1;
    uint32_t b = 0;
    for (char byte : bytes) {
        // Without the cast a byte of 0xFF would count as -1 where char is signed. Taking the
        // remainder at each step keeps both sums below 65536, so they fit the two halves of the
        // result.
        a = (a + static_cast<uint8_t>(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read on the next line.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Small pictures, and large ones whose rows run across the 64 KiB blocks the file keeps them in.
TEST(StorageArtCacheTest, AKeptPictureComesBackPixelForPixelAndIsAPngAnyReaderOpens)
{
    // A block's length has 16 bits, so 65535 bytes is the most it can hold. 37 x 23 needs 3427
    // bytes of rows and fits one block; 560 x 640 needs 1434240, which takes at least 22, with
    // rows cut at the seams.
    const struct {
        int width, height;
    } sizes[] = {{37, 23}, {1, 1}, {3, 2}, {301, 217}, {560, 640}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        TempDir dir;
        ArtCache cache(dir.Path(), 3);
        const Sprite picture = Picture(size.width, size.height);
        ASSERT_TRUE(cache.Store("tile_1", picture));
        const fs::path file = dir / "art-3" / "tile_1.png";
        EXPECT_TRUE(fs::is_regular_file(file));

        Sprite loaded("loaded", size.width, size.height);
        // A second cache object does the loading, so the pixels must come from the file and not
        // from anything the first object remembers.
        ASSERT_TRUE(ArtCache(dir.Path(), 3).Load("tile_1", loaded));
        EXPECT_EQ(loaded.Pixels(), picture.Pixels());
        Sprite read("read", size.width, size.height);
        ASSERT_TRUE(PngFile::Decode(Read(file), read)) << "SDL_image reads it";
        EXPECT_EQ(read.Pixels(), picture.Pixels());
        const StoredStream stream = Unstored(Read(file));
        // Each row is one filter byte followed by four bytes a pixel: 37 pixels take 149 bytes,
        // and 23 such rows 3427.
        EXPECT_EQ(stream.rows.size(), static_cast<size_t>(size.height) * (size.width * 4 + 1));
        EXPECT_EQ(stream.check, PlainAdler(stream.rows)) << "its zlib check is zlib's";

        // Read whatever its size, into room made for it once the size is known.
        std::vector<uint32_t> room;
        // The callback learns the size, makes the room, and reports the row length through its
        // reference parameter. It must resize before it returns the pointer, since resizing may
        // move the memory.
        ASSERT_TRUE(ArtCache(dir.Path(), 3).LoadInto("tile_1", [&](int width, int height, size_t& rowBytes) {
            EXPECT_EQ(width, size.width);
            EXPECT_EQ(height, size.height);
            room.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
            rowBytes = static_cast<size_t>(width) * 4;
            return room.data();
        }));
        EXPECT_EQ(room, picture.Pixels());

        // Written straight into rows of another pitch (a texture's), the pixels land the same, the room between
        // rows untouched.
        const size_t pitch = static_cast<size_t>(size.width) * 4 + 12;
        // The 12 extra bytes are three spare pixels a row: a width of 37 gives a pitch of 160
        // bytes, or 40 values. The fill marks them, so a write past a row's end shows.
        std::vector<uint32_t> rows(pitch / 4 * static_cast<size_t>(size.height), 0xDEADBEEF);
        ASSERT_TRUE(ArtCache(dir.Path(), 3).LoadInto("tile_1", size.width, size.height, rows.data(), pitch));
        for (int y = 0; y < size.height; ++y) {
            const auto row = rows.begin() + static_cast<ptrdiff_t>(pitch / 4) * y;
            const auto own = picture.Pixels().begin() + static_cast<ptrdiff_t>(size.width) * y;
            ASSERT_TRUE(std::equal(own, own + size.width, row)) << "row " << y;
            ASSERT_TRUE(std::all_of(row + size.width, row + static_cast<ptrdiff_t>(pitch / 4),
                                    [](uint32_t p) { return p == 0xDEADBEEF; }));
        }
    }
}

// A file proves which picture it holds: another picture's file of the same size, whole as it is, moved into its
// place, or one written by another program, is drawn again rather than shown.
TEST(StorageArtCacheTest, APictureThatDoesNotProveItsKeyIsNotThere)
{
    TempDir dir;
    ArtCache cache(dir.Path(), 3);
    const Sprite picture = Picture();
    Sprite other = Picture();
    // Reversing keeps the size at 37 x 23, so the size cannot be what gives the wrong file away.
    std::reverse(other.Pixels().begin(), other.Pixels().end());
    ASSERT_TRUE(cache.Store("tile", picture));
    ASSERT_TRUE(cache.Store("tail", other));
    const fs::path folder = dir / "art-3";
    // The second file holds the very pixels stored as "tile", so it is refused for lacking the
    // proof of its key, not for what it shows.
    const std::string swapped[] = {Read(folder / "tail.png"), PngFile::Encode(picture).value()};
    for (const std::string& bytes : swapped) {
        Write(folder / "tile.png", bytes);
        Sprite loaded("loaded", 37, 23);
        EXPECT_FALSE(cache.Load("tile", loaded));
        std::vector<uint32_t> rows(37 * 23);
        EXPECT_FALSE(cache.LoadInto("tile", 37, 23, rows.data(), 37 * 4));
        EXPECT_FALSE(cache.LoadInto("tile", [&](int, int, size_t& pitch) {
            pitch = 37 * 4;
            return rows.data();
        }));
    }
    // The bytes refused as "tile" still load as "tail", which shows that the refusal came from the
    // key and not from damage.
    Sprite loaded("loaded", 37, 23);
    ASSERT_TRUE(cache.Load("tail", loaded));
    EXPECT_EQ(loaded.Pixels(), other.Pixels());
}

TEST(StorageArtCacheTest, AMissingDamagedOrMisSizedPictureIsNotThereAndLeavesTheSpriteAsItWas)
{
    TempDir dir;
    ArtCache cache(dir.Path(), 1);
    ASSERT_TRUE(cache.Store("whole", Picture()));
    ASSERT_TRUE(cache.Store("damaged", Picture()));
    const std::string whole = Read(dir / "art-1" / "damaged.png");
    // The cases below cut the file at fixed places up to byte 60; a shorter file would make substr
    // throw instead of failing here.
    ASSERT_GT(whole.size(), 100u);
    // The first row's filter byte, after the data chunk's type, the stream's header and its first block's frame.
    const size_t rows = whole.find("IDAT") + 4 + 2 + 5;
    // The cut at 33 leaves the 8-byte signature and the 25-byte header chunk. Rows are 149 bytes
    // long, so rows + 149 is the second row's filter byte and rows + 152 the third byte of that
    // row's first pixel. In the bytes field, nullopt means no file at all, while an empty string
    // means a file of no length.
    const struct {
        const char* what;
        std::optional<std::string> bytes;
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", std::string()},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"only the header", whole.substr(0, 33)},
        {"its key changed", whole.substr(0, 52) + static_cast<char>(whole[52] ^ 0x01) + whole.substr(53)},
        {"its pixels garbled", whole.substr(0, 60) + std::string(whole.size() - 60, '\x5a')},
        {"one colour changed", whole.substr(0, rows + 152) + static_cast<char>(whole[rows + 152] ^ 0x10) + whole.substr(rows + 153)},
        {"a row's filter changed", whole.substr(0, rows + 149) + '\x01' + whole.substr(rows + 150)},
        {"not a picture", std::string("hello, this is not a PNG file at all")},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.what);
        const fs::path file = dir / "art-1" / "damaged.png";
        // Clears what the case before left, so that "missing" finds no file.
        fs::remove(file);
        if (damage.bytes)
            Write(file, *damage.bytes);
        Sprite sprite("sprite", 37, 23);
        // The mark is set before the version is noted, so that only a change made by Load can make
        // the two versions differ.
        sprite.Pixels()[5] = 0x12345678;
        const uint64_t version = sprite.version;
        EXPECT_FALSE(cache.Load("damaged", sprite));
        EXPECT_EQ(sprite.Pixels()[5], 0x12345678u);
        EXPECT_EQ(sprite.version, version);
        // Two of the cases damage only the second row. A loader that copied the first row before
        // checking the rest would fail here.
        std::vector<uint32_t> rows(37 * 23, 0x12345678);
        EXPECT_FALSE(cache.LoadInto("damaged", 37, 23, rows.data(), 37 * 4));
        EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [](uint32_t p) { return p == 0x12345678; }));
    }
    // 23 x 37 has the same 851 pixels as 37 x 23, so comparing the pixel count alone would let it
    // through.
    Sprite otherSize("sprite", 23, 37);
    EXPECT_FALSE(cache.Load("whole", otherSize)) << "a picture of another size";
}

TEST(StorageArtCacheTest, NoFolderKeepsNothingAndAKeyNeverLeavesTheFolder)
{
    TempDir dir;
    ArtCache none({}, 1);
    EXPECT_TRUE(none.Folder().empty());
    EXPECT_FALSE(none.Store("tile", Picture()));
    Sprite sprite("sprite", 37, 23);
    EXPECT_FALSE(none.Load("tile", sprite));

    ArtCache cache(dir.Path() / "cache", 1);
    // Store itself must refuse these: an empty key, a step upwards, a separator, a dot at the
    // start or inside, and a space.
    for (const char* key : {"", "../escape", "a/b", ".hidden", "tile.png", "tile name"})
        EXPECT_FALSE(cache.Store(key, Picture())) << key;
    // From cache/art-1 the key "../escape" would land in cache, which the next check covers; this
    // one looks a level higher.
    EXPECT_FALSE(fs::exists(dir / "escape.png"));
    EXPECT_FALSE(fs::exists(dir / "cache" / "escape.png"));
}

TEST(StorageArtCacheTest, ALinkPlantedInPlaceOfTheFolderOrAPictureIsNeverWrittenThrough)
{
    TempDir dir;
    fs::create_directories(dir / "elsewhere");
    fs::create_directories(dir / "cache");
    fs::create_symlink(dir / "elsewhere", dir / "cache" / "art-1");
    // The folder itself is the link here, so Store gives up. Below, the folder is real and only
    // the picture's name is a link, and Store succeeds.
    EXPECT_FALSE(ArtCache(dir / "cache", 1).Store("tile", Picture()));
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));

    // A link in place of one picture is replaced, not followed.
    fs::create_directories(dir / "own" / "art-1");
    Write(dir / "target.txt", "keep me");
    fs::create_symlink(dir / "target.txt", dir / "own" / "art-1" / "tile.png");
    EXPECT_TRUE(ArtCache(dir / "own", 1).Store("tile", Picture()));
    EXPECT_EQ(Read(dir / "target.txt"), "keep me");
    EXPECT_FALSE(fs::is_symlink(dir / "own" / "art-1" / "tile.png"));
}

TEST(StorageArtCacheTest, TheFirstPictureOfAVersionClearsTheFoldersOfOtherVersionsOnly)
{
    TempDir dir;
    // The first two names are "art-" followed by digits only, which marks a version's folder; the
    // other two merely begin alike and must survive.
    for (const char* folder : {"art-1", "art-12", "art-x", "articles"})
        fs::create_directories(dir / folder);
    // Gives the old folder something inside, so that clearing it has to remove more than an empty
    // directory.
    Write(dir / "art-1" / "tile.png", "old");
    Write(dir / "notes.txt", "mine");
    ASSERT_TRUE(ArtCache(dir.Path(), 2).Store("tile", Picture()));
    EXPECT_FALSE(fs::exists(dir / "art-1"));
    EXPECT_FALSE(fs::exists(dir / "art-12"));
    EXPECT_TRUE(fs::exists(dir / "art-x"));
    EXPECT_TRUE(fs::exists(dir / "articles"));
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
    EXPECT_TRUE(fs::exists(dir / "art-2" / "tile.png"));
}

TEST(StorageArtCacheTest, TheDefaultFolderIsTheOverrideElseTheUsersCacheFolder)
{
#ifdef __EMSCRIPTEN__
    EXPECT_TRUE(ArtCache::DefaultFolder().empty()) << "a page keeps no files between visits";
    GTEST_SKIP() << "a page has no cache folder";
#endif
    // An optional keeps a variable that was not set apart from one set to nothing, so each can be
    // put back as it was.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    } saved[] = {{"MERGEFALL_CACHE_DIR", {}}, {"XDG_CACHE_HOME", {}}, {"HOME", {}}};
    for (Saved& variable : saved)
        if (const char* value = std::getenv(variable.name))
            variable.value = value;
    auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    set("HOME", "/home/player");
    set("XDG_CACHE_HOME", nullptr);
    set("MERGEFALL_CACHE_DIR", nullptr);
    // The three checks add one variable at a time, each winning over those before it: HOME, then
    // XDG_CACHE_HOME, then the override, which is used as it stands with no folder added.
    EXPECT_EQ(ArtCache::DefaultFolder(), fs::path("/home/player/.cache/mergefall"));
    set("XDG_CACHE_HOME", "/var/cache/player");
    EXPECT_EQ(ArtCache::DefaultFolder(), fs::path("/var/cache/player/mergefall"));
    set("MERGEFALL_CACHE_DIR", "/tmp/test-cache");
    EXPECT_EQ(ArtCache::DefaultFolder(), fs::path("/tmp/test-cache"));
    // The environment belongs to the whole process, so later tests would see these values. The
    // checks above are EXPECTs, which do not return early, so a failure still reaches this loop.
    for (const Saved& variable : saved)
        set(variable.name, variable.value ? variable.value->c_str() : nullptr);
}

TEST(StorageArtCacheTest, ASpriteWithASourceMakesItsPixelsWhenAskedAndAgainAfterLettingThemGo)
{
    int made = 0;
    Sprite sprite("made", 4, 3, 100, [&made](Sprite& pixels) {
        ++made;
        // The source draws through Pixels() itself, so that call must hand out the new room and
        // not start the source again; `made` being 1 below shows that it does.
        pixels.Pixels()[0] = 0xFF112233;
        ++pixels.version;
    });
    EXPECT_FALSE(sprite.HasPixels());
    EXPECT_EQ(made, 0) << "nothing is made before it is needed";
    EXPECT_EQ(sprite.Pixels()[0], 0xFF112233u);
    EXPECT_EQ(sprite.Pixels().size(), 12u);
    EXPECT_EQ(made, 1);
    // Noted after the first making. The source raises the version on its second run too, so the
    // sprite has to put the old number back for the check below to hold.
    const uint64_t version = sprite.version;
    sprite.ReleasePixels();
    EXPECT_FALSE(sprite.HasPixels());
    EXPECT_EQ(sprite.Pixels()[0], 0xFF112233u);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(sprite.version, version) << "the same picture again, nothing to upload anew";

    // This sprite has no source, so letting its pixels go would lose them for good; ReleasePixels
    // must leave them alone.
    Sprite plain("plain", 2, 2);
    plain.Pixels()[1] = 7;
    plain.ReleasePixels();
    EXPECT_TRUE(plain.HasPixels()) << "pixels no source can make again stay";
    EXPECT_EQ(plain.Pixels()[1], 7u);
}

} // namespace
} // namespace engine::tests
