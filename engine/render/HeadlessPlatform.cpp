#include "engine/render/HeadlessPlatform.h"

#include "engine/render/PngFile.h"

#include <SDL.h>

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {
constexpr size_t PictureBytes = size_t{HeadlessPlatform::Width} * HeadlessPlatform::Height * 4;

// The picture's memory, in the large pages of the system where it has them: its first frame then takes a
// couple of page faults instead of some nine hundred (about a tenth of the time), the picture being cleared
// whole before anything is drawn.
void* AllocatePicture()
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr size_t LargePage = size_t{2} << 20;
    constexpr size_t Rounded = (PictureBytes + LargePage - 1) / LargePage * LargePage;
    void* pixels = std::aligned_alloc(LargePage, Rounded);
    if (pixels)
        ::madvise(pixels, Rounded, MADV_HUGEPAGE);
    return pixels;
#else
    return std::malloc(PictureBytes);
#endif
}
} // namespace

std::unique_ptr<HeadlessPlatform> HeadlessPlatform::Create(std::string& error)
{
    std::unique_ptr<HeadlessPlatform> platform(new HeadlessPlatform());
    platform->pixels = AllocatePicture();
    if (platform->pixels)
        platform->surface = SDL_CreateRGBSurfaceWithFormatFrom(platform->pixels, Width, Height, 32, Width * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
    if (platform->surface)
        platform->renderer = SDL_CreateSoftwareRenderer(platform->surface);
    if (!platform->renderer) {
        error = std::string("cannot make the offscreen picture: ") + SDL_GetError();
        return nullptr;
    }
    // A screenshot taken before the first frame shows the blank backdrop, not garbage.
    platform->ClearToBackdrop();
    SDL_RenderFlush(platform->renderer);
    platform->CreateLayers(platform->surface);
    return platform;
}

HeadlessPlatform::~HeadlessPlatform()
{
    DestroyLayers();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (surface)
        SDL_FreeSurface(surface);
    std::free(pixels);
}

void HeadlessPlatform::Present() { SDL_RenderFlush(renderer); }

bool HeadlessPlatform::SaveScreenshot(const std::filesystem::path& file)
{
    // SDL may still hold queued drawing, which the surface would lack.
    SDL_RenderFlush(renderer);
    return PngFile::Save(surface, file);
}

} // namespace engine
