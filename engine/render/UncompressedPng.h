#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/Sprite.h"

namespace engine {

// The cache's own form of a picture: a PNG file (any reader opens it) whose pixels are stored without
// compression, in one run of data this reader checks and copies at the speed of memory. Reading a compressed
// PNG of the same pictures takes several times longer, and the game reads them at every start. The file names
// the picture it holds in a text chunk ("Mergefall", the key), so that a file put in another's place, however
// whole, is never taken for it.
class UncompressedPng {
public:
    // The sprite's pixels as such a file, holding the picture KEY.
    static std::string Encode(const Sprite& sprite, std::string_view key);
    // What Decode found.
    enum class Found {
        Picture,
        // A file of this form and the sprite's size, whose pixels or checks have been damaged.
        Damaged,
        // Something else: another size, another picture's key, another PNG, or no picture at all.
        OtherFile,
    };
    // Fills sprite with the picture in BYTES when they are a whole file of this form of the sprite's size holding
    // the picture KEY; otherwise leaves the sprite as it was.
    static Found Decode(std::string_view bytes, std::string_view key, Sprite& sprite);
    // The same for a picture of width x height written into pixels (0xAARRGGBB words), rows of pitch bytes from the
    // top; they are left as they were unless it is found whole.
    static Found Decode(std::string_view bytes, std::string_view key, int width, int height, uint32_t* pixels,
                        size_t pitch);
    // The size of the picture in BYTES when they begin as a file of this form does; nothing otherwise.
    static std::optional<std::pair<int, int>> SizeOf(std::string_view bytes);
};

} // namespace engine
