/*
 * Draws frames into a surface in memory through SDL's software renderer. Create builds the
 * surface, the renderer on it and then the layers, and the destructor takes them down in reverse.
 * The renderer may queue its drawing, so whatever reads the pixels flushes it first.
 */
#include "engine/platform/HeadlessPlatform.h"

#include "engine/render/PngFile.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<HeadlessPlatform> HeadlessPlatform::Create(std::string& error)
{
    std::unique_ptr<HeadlessPlatform> platform(new HeadlessPlatform());
    platform->surface = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (platform->surface)
        platform->renderer = SDL_CreateSoftwareRenderer(platform->surface);
    // Without a surface the renderer stays null too, so this one check catches both failures.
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
}

void HeadlessPlatform::Present() { SDL_RenderFlush(renderer); }

bool HeadlessPlatform::SaveScreenshot(const std::filesystem::path& file)
{
    SDL_RenderFlush(renderer);
    return PngFile::Save(surface, file);
}

bool HeadlessPlatform::CaptureScreen(const std::filesystem::path& file)
{
    SDL_RenderFlush(renderer);
    // Encoding may outlast this frame, and the next one draws into surface, so the capture gets
    // its own copy.
    SDL_Surface* picture = SDL_DuplicateSurface(surface);
    return picture && capture.Take(picture, file);
}

} // namespace engine
