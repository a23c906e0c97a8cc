#pragma once

#include <filesystem>

struct SDL_Surface;

namespace engine {

// Pictures written as PNG files the way every stored file is written (Files::WriteOutput): a regular
// file is replaced whole through a temporary of its own, a pipe or a device gets the bytes.
class PngFile {
public:
    // Writes PICTURE to FILE as PNG; false when it cannot be encoded or written.
    static bool Save(SDL_Surface* picture, const std::filesystem::path& file);
};

} // namespace engine
