/*
 * Keeps sprites as uncompressed PNG files, one per key, in a folder named for the art's version.
 * Loading and storing both turn away an empty folder or an unfit key before touching the disk. A
 * load reads the file up to a size limit and leaves it to the decoder to match the key and the
 * size. The first store makes the folder and clears other versions' folders away. Failures come
 * back as false, so that the caller can draw the picture instead.
 */
#include "engine/render/ArtCache.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/render/UncompressedPng.h"
#include "engine/storage/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* FolderPrefix = "art-";

// The key becomes a file name, so no dot or slash gets through: "../x" is refused, and each file
// stays directly in the folder.
bool IsKey(const std::string& key)
{
    if (key.empty())
        return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

#ifndef __EMSCRIPTEN__
const char* Variable(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so DefaultFolder goes on to its next choice.
    return value && *value ? value : nullptr;
}
#endif

// A folder of another version's pictures: art- and a number.
bool IsOtherVersion(const fs::path& entry, const fs::path& own)
{
    // With art-12 as our own, art-7 matches; art-12 itself, a bare art- and art-7b do not.
    const std::string name = entry.filename().string();
    const std::string prefix = FolderPrefix;
    return entry != own && name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

} // namespace

ArtCache::ArtCache(const fs::path& dir, int version)
{
    if (!dir.empty())
        folder = dir / (FolderPrefix + std::to_string(version));
}

fs::path ArtCache::DefaultFolder()
{
#ifdef __EMSCRIPTEN__
    return {};
#else
    if (const char* dir = Variable("MERGEFALL_CACHE_DIR"))
        return dir;
    if (const char* dir = Variable("XDG_CACHE_HOME"))
        return fs::path(dir) / "mergefall";
    if (const char* home = Variable("HOME"))
        return fs::path(home) / ".cache" / "mergefall";
    return {};
#endif
}

fs::path ArtCache::File(const std::string& key) const { return folder / (key + ".png"); }

// Four bytes a pixel plus 65536 for the rest of the file: 100 x 50 gives 20000 + 65536 = 85536. A
// negative side counts as 0, since widening it to size_t would make it huge.
size_t ArtCache::Limit(int width, int height)
{
    // A whole picture of the sprite's size is never much larger than its pixels.
    return static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4 + 65536;
}

bool ArtCache::Load(const std::string& key, Sprite& sprite) const
{
    if (folder.empty() || !IsKey(key))
        return false;
    const std::optional<std::string> bytes = Read(key, Limit(sprite.Width(), sprite.Height()));
    return bytes && UncompressedPng::Decode(*bytes, key, sprite) == UncompressedPng::Found::Picture;
}

std::optional<std::string> ArtCache::Read(const std::string& key, size_t limit) const
{
    // Read rather than mapped: a file cut short underneath the reader reads as damaged, never as a fault.
    std::string why;
    return Files::ReadText(File(key), limit, why);
}

bool ArtCache::LoadInto(const std::string& key, int width, int height, uint32_t* pixels, size_t pitch) const
{
    if (folder.empty() || !IsKey(key))
        return false;
    const std::optional<std::string> bytes = Read(key, Limit(width, height));
    return bytes &&
           UncompressedPng::Decode(*bytes, key, width, height, pixels, pitch) == UncompressedPng::Found::Picture;
}

bool ArtCache::LoadInto(const std::string& key, const Room& room) const
{
    if (folder.empty() || !IsKey(key))
        return false;
    constexpr int Largest = 4096;
    // The picture's size is known only once the file is read, so the limit is that of the largest
    // one: 4096 x 4096 x 4 + 65536 = 67174400 bytes.
    const std::optional<std::string> bytes = Read(key, Limit(Largest, Largest));
    const auto size = bytes ? UncompressedPng::SizeOf(*bytes) : std::nullopt;
    if (!size || size->first > Largest || size->second > Largest)
        return false;
    size_t pitch = 0;
    uint32_t* pixels = room(size->first, size->second, pitch);
    return pixels && UncompressedPng::Decode(*bytes, key, size->first, size->second, pixels, pitch) ==
                         UncompressedPng::Found::Picture;
}

bool ArtCache::Store(const std::string& key, const Sprite& sprite)
{
    if (folder.empty() || !IsKey(key) || !MakeFolder())
        return false;
    // Not synced: a picture a power cut damaged reads as damaged, and is simply drawn again.
    return Files::WriteReplaceable(File(key), UncompressedPng::Encode(sprite, key));
}

bool ArtCache::MakeFolder()
{
    // Making and clearing succeed once per cache object; a failure before the flag is set leaves
    // the next Store to try again.
    if (folderReady)
        return true;
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Pictures go into a folder of our own, never through a link planted in its place.
    if (ec || fs::is_symlink(folder, ec) || !fs::is_directory(folder, ec))
        return false;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.parent_path(), ec))
        if (IsOtherVersion(entry.path(), folder) && !entry.is_symlink(ec))
            fs::remove_all(entry.path(), ec);
    folderReady = true;
    return true;
}

} // namespace engine
