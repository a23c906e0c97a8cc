#include "engine/render/BackLayer.h"

#include <vector>

namespace engine {

namespace {

// The clear and one call: less than that is not worth a copy.
constexpr size_t fewestCalls = 2;

} // namespace

BackLayer::~BackLayer()
{
    if (picture)
        SDL_DestroyTexture(picture);
}

size_t BackLayer::Hold(const DrawList& frame, const SDL_Rect& pixels)
{
    const size_t count = frame.SettledCalls(SettleFrames);
    if (count < fewestCalls || !PictureOf(pixels))
        return 0;
    if (held.Commands().size() == count && frame.StartsLike(held, count))
        return count;
    DrawList next;
    next.CopyFirst(frame, count);
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, picture) != 0) {
        Drop();
        return 0;
    }
    Update(next, pixels);
    SDL_SetRenderTarget(renderer, target);
    held = std::move(next);
    return count;
}

void BackLayer::Update(const DrawList& next, const SDL_Rect& pixels)
{
    if (held.Commands().empty()) {
        next.Replay(renderer);
        return;
    }
    const std::vector<SDL_Rect> changed = next.ChangedSince(held, pixels);
    long long area = 0;
    for (const SDL_Rect& r : changed)
        area += static_cast<long long>(r.w) * r.h;
    if (area * 2 > static_cast<long long>(pixels.w) * pixels.h) {
        next.Replay(renderer);
        return;
    }
    for (const SDL_Rect& r : changed)
        next.ReplayWithin(renderer, r);
}

void BackLayer::CopyWithin(const SDL_Rect* clip)
{
    SDL_RenderCopy(renderer, picture, clip, clip);
}

void BackLayer::Drop()
{
    held.Reset();
}

void BackLayer::ForgetTexture()
{
    if (picture)
        SDL_DestroyTexture(picture);
    picture = nullptr;
    held.Reset();
}

SDL_Texture* BackLayer::PictureOf(const SDL_Rect& pixels)
{
    int w = 0;
    int h = 0;
    if (picture && SDL_QueryTexture(picture, nullptr, nullptr, &w, &h) == 0 && w == pixels.w && h == pixels.h)
        return picture;
    if (picture)
        SDL_DestroyTexture(picture);
    held.Reset();
    picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixels.w, pixels.h);
    if (picture)
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    return picture;
}

} // namespace engine
