#include "engine/render/PngFile.h"

#include "engine/render/ImageLibrary.h"
#include "engine/storage/Files.h"

#include <SDL.h>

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

std::optional<std::string> PngFile::Encode(SDL_Surface* picture)
{
    const ImageLibrary* image = ImageLibrary::Get();
    if (!image)
        return std::nullopt;
    std::string encoded;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream)
        return std::nullopt;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->write = AppendToString;
    stream->close = CloseStream;
    stream->hidden.unknown.data1 = &encoded;
    if (image->SavePNG_RW(picture, stream, 1) != 0)
        return std::nullopt;
    return encoded;
}

bool PngFile::Save(SDL_Surface* picture, const std::filesystem::path& file)
{
    const std::optional<std::string> encoded = Encode(picture);
    return encoded && Files::WriteOutput(file, *encoded);
}

std::optional<std::string> PngFile::Encode(const Sprite& sprite)
{
    // Sprite pixels are 0xAARRGGBB words with straight alpha, which is ARGB8888 as SDL reads it; they are read
    // in place (SDL does not write to a picture it encodes).
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(sprite.Pixels().data()),
                                                              sprite.Width(), sprite.Height(), 32,
                                                              sprite.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!picture)
        return std::nullopt;
    std::optional<std::string> encoded = Encode(picture);
    SDL_FreeSurface(picture);
    return encoded;
}

bool PngFile::Decode(std::string_view bytes, Sprite& sprite)
{
    const ImageLibrary* image = ImageLibrary::Get();
    if (!image)
        return false;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream)
        return false;
    SDL_Surface* loaded = image->LoadTyped_RW(stream, 1, "PNG");
    if (!loaded)
        return false;
    // Converted straight into the sprite's pixels, so that the picture is never held a third time.
    const bool fits = loaded->w == sprite.Width() && loaded->h == sprite.Height();
    const bool converted =
        fits && SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                  SDL_PIXELFORMAT_ARGB8888, sprite.Pixels().data(), sprite.Width() * 4) == 0;
    SDL_FreeSurface(loaded);
    if (!converted)
        return false;
    ++sprite.version;
    return true;
}

} // namespace engine
