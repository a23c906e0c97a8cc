#include "engine/render/PngFile.h"

#include "engine/storage/Files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace engine {

namespace {
// An SDL stream that appends whatever is written to it to a string.
size_t AppendToString(SDL_RWops* stream, const void* bytes, size_t size, size_t count)
{
    auto* out = static_cast<std::string*>(stream->hidden.unknown.data1);
    out->append(static_cast<const char*>(bytes), size * count);
    return count;
}

int CloseStream(SDL_RWops* stream)
{
    SDL_FreeRW(stream);
    return 0;
}
} // namespace

bool PngFile::Save(SDL_Surface* picture, const std::filesystem::path& file)
{
    std::string encoded;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return false;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->write = AppendToString;
    stream->close = CloseStream;
    stream->hidden.unknown.data1 = &encoded;
    if (IMG_SavePNG_RW(picture, stream, 1) != 0)
        return false;
    return Files::WriteOutput(file, encoded);
}

} // namespace engine
