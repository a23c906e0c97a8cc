#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

struct SDL_Surface;

namespace engine {

// Pictures written as PNG files the way every stored file is written (Files::WriteOutput): a regular
// file is replaced whole through a temporary of its own, a pipe or a device gets the bytes.
class PngFile {
public:
    // Writes PICTURE to FILE as PNG; false when it cannot be encoded or written.
    static bool Save(SDL_Surface* picture, const std::filesystem::path& file);
    // The sprite's pixels as the bytes of a PNG file, which Decode turns back into the very same pixels.
    static std::optional<std::string> Encode(const Sprite& sprite);
    // The picture as the bytes of a PNG file (quickest from ABGR8888, the byte order PNG keeps); any thread may
    // encode once the frame's thread has started the image library's PNG codec (ImageLibrary::Init).
    static std::optional<std::string> Encode(SDL_Surface* picture);
    // Fills sprite with the picture in BYTES; false, leaving the sprite as it was, when they are not a whole
    // PNG picture of the sprite's size.
    static bool Decode(std::string_view bytes, Sprite& sprite);
};

} // namespace engine
