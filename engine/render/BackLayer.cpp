#include "engine/render/BackLayer.h"

#include <vector>

#include "engine/render/SurfaceBlend.h"

namespace engine {

namespace {

// The clear and one call: less than that is not worth a copy.
constexpr size_t fewestCalls = 2;

bool SameSize(int w, int h, const SDL_Rect& pixels) { return w == pixels.w && h == pixels.h; }

} // namespace

BackLayer::~BackLayer()
{
    if (picture)
        SDL_DestroyTexture(picture);
    if (memory)
        SDL_FreeSurface(memory);
}

size_t BackLayer::Hold(const DrawList& frame, const SDL_Rect& pixels, SDL_Surface* target,
                       std::vector<SDL_Rect>& redrawn)
{
    const size_t count = frame.SettledCalls(SettleFrames);
    const bool inMemory = target && SurfaceBlend::Handles(target) && SameSize(target->w, target->h, pixels);
    if (count < fewestCalls || (inMemory ? !MemoryOf(pixels) : !PictureOf(pixels)))
        return 0;
    if (held.Commands().size() == count && frame.StartsLike(held, count))
        return count;
    DrawList next;
    next.CopyFirst(frame, count);
    if (inMemory) {
        UpdateInMemory(next, pixels, target, redrawn);
        held = std::move(next);
        return count;
    }
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, picture) != 0) {
        Drop();
        return 0;
    }
    Update(next, pixels);
    SDL_SetRenderTarget(renderer, was);
    held = std::move(next);
    return count;
}

std::vector<SDL_Rect> BackLayer::ChangedIn(const DrawList& next, const SDL_Rect& pixels) const
{
    if (held.Commands().empty())
        return {pixels};
    std::vector<SDL_Rect> changed = next.ChangedSince(held, pixels);
    long long area = 0;
    for (const SDL_Rect& r : changed)
        area += static_cast<long long>(r.w) * r.h;
    if (area * 2 > static_cast<long long>(pixels.w) * pixels.h)
        return {pixels};
    return changed;
}

void BackLayer::Draw(const DrawList& next, const SDL_Rect& within, const SDL_Rect& pixels)
{
    if (SDL_RectEquals(&within, &pixels))
        next.Replay(renderer);
    else
        next.ReplayWithin(renderer, within);
}

void BackLayer::Update(const DrawList& next, const SDL_Rect& pixels)
{
    for (const SDL_Rect& r : ChangedIn(next, pixels))
        Draw(next, r, pixels);
}

void BackLayer::UpdateInMemory(const DrawList& next, const SDL_Rect& pixels, SDL_Surface* target,
                               std::vector<SDL_Rect>& redrawn)
{
    for (const SDL_Rect& r : ChangedIn(next, pixels)) {
        Draw(next, r, pixels);
        SDL_RenderFlush(renderer);
        SurfaceBlend::Copy(memory, target, &r);
        redrawn.push_back(r);
    }
}

size_t BackLayer::CopyWithin(const SDL_Rect* clip, const DrawList& frame, size_t next, SDL_Surface* target)
{
    if (!memory || !target) {
        SDL_RenderCopy(renderer, picture, clip, clip);
        return next;
    }
    SDL_RenderFlush(renderer);
    const std::vector<DrawCommand>& calls = frame.Commands();
    if (next < calls.size() && calls[next].kind == DrawCommand::Kind::Fill &&
        calls[next].drawBlend == SDL_BLENDMODE_BLEND) {
        SurfaceBlend::CopyAndFill(target, memory, clip, calls[next].target, calls[next].drawColor);
        return next + 1;
    }
    SurfaceBlend::Copy(target, memory, clip);
    return next;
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
    if (picture && SDL_QueryTexture(picture, nullptr, nullptr, &w, &h) == 0 && SameSize(w, h, pixels))
        return picture;
    if (picture)
        SDL_DestroyTexture(picture);
    if (memory)
        SDL_FreeSurface(memory);
    memory = nullptr;
    held.Reset();
    picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixels.w, pixels.h);
    if (picture)
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    return picture;
}

SDL_Surface* BackLayer::MemoryOf(const SDL_Rect& pixels)
{
    if (memory && SameSize(memory->w, memory->h, pixels))
        return memory;
    if (memory)
        SDL_FreeSurface(memory);
    if (picture)
        SDL_DestroyTexture(picture);
    picture = nullptr;
    held.Reset();
    memory = SDL_CreateRGBSurfaceWithFormat(0, pixels.w, pixels.h, 32, SDL_PIXELFORMAT_ARGB8888);
    return memory;
}

} // namespace engine
