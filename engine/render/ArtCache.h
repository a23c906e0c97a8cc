#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

// Pictures made in code kept as PNG files in the player's cache folder, so that the next start reads them
// instead of drawing them again. Each picture is a file named after its key in a folder of the art's version
// (art-VERSION): a new version draws everything afresh and clears the folders of the others away. A picture
// that is missing, damaged, of another size or another picture's (each file names the key it holds) is simply
// drawn again; whatever goes wrong here, nothing is lost.
class ArtCache {
public:
    // A cache of version VERSION's pictures under DIR; an empty DIR keeps nothing.
    ArtCache(const std::filesystem::path& dir, int version);

    // The game's per-user cache folder: MERGEFALL_CACHE_DIR when it is set (tests, CI), else
    // $XDG_CACHE_HOME/mergefall, else ~/.cache/mergefall; none in the web edition, whose files do not last.
    static std::filesystem::path DefaultFolder();

    // The folder this version's pictures are kept in; empty when nothing is kept.
    const std::filesystem::path& Folder() const { return folder; }

    // Fills sprite with the kept picture KEY (letters, digits, '_' and '-'); false, leaving the sprite as it
    // was, when there is none of the sprite's size that reads whole.
    bool Load(const std::string& key, Sprite& sprite) const;
    // Writes the kept picture KEY of width x height into pixels (0xAARRGGBB words), rows of pitch bytes from the
    // top, when it is kept in the cache's own uncompressed form and reads whole; false otherwise, leaving them as
    // they were.
    bool LoadInto(const std::string& key, int width, int height, uint32_t* pixels, size_t pitch) const;
    // Room for a kept picture of width x height: where its rows go, pitch bytes apart; nullptr when there is none.
    using Room = std::function<uint32_t*(int width, int height, size_t& pitch)>;
    // The same for a kept picture KEY of whatever size (up to 4096 x 4096), written into the room that room makes for
    // it once its size is read; false, and then what was written into the room is no picture, when there is none
    // that reads whole.
    bool LoadInto(const std::string& key, const Room& room) const;

    // Keeps sprite's pixels as the picture KEY, replacing any kept before through a temporary file; false when
    // they cannot be written.
    bool Store(const std::string& key, const Sprite& sprite);

private:
    std::filesystem::path File(const std::string& key) const;
    // The bytes of the kept picture KEY when its file holds at most LIMIT of them.
    std::optional<std::string> Read(const std::string& key, size_t limit) const;
    // The largest file a picture of width x height is kept in.
    static size_t Limit(int width, int height);
    bool MakeFolder();

    std::filesystem::path folder;
    bool folderReady = false;
};

} // namespace engine
