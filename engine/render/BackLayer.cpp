/*
 * Keeps the settled first calls of a frame as pixels, so that later frames copy them instead of
 * drawing them again. Hold decides how many calls are kept and brings the pixels up to date;
 * CopyWithin then puts them on the target. The pixels live either in a texture of the full size
 * or, for a target in memory, in a surface covering just the band that plain calls do not account
 * for. The list named held records what those pixels show, and clearing it forces a full redraw.
 */
#include "engine/render/BackLayer.h"

#include <algorithm>
#include <vector>

#include "engine/render/SurfaceBlend.h"

namespace engine {

namespace {

// The clear and one call: less than that is not worth a copy.
constexpr size_t fewestCalls = 2;

bool SameSize(int w, int h, const SDL_Rect& pixels) { return w == pixels.w && h == pixels.h; }

// A call that fills its rectangle with one opaque colour, whatever lay beneath: drawn again within a clip as
// cheaply as its pixels would be copied.
bool Plain(const DrawCommand& c)
{
    return c.kind == DrawCommand::Kind::Clear ||
           (c.kind == DrawCommand::Kind::Fill && c.drawBlend == SDL_BLENDMODE_NONE);
}

// The part of the target that calls other than plain ones may touch.
SDL_Rect BandOf(const DrawList& calls, const SDL_Rect& pixels)
{
    // SDL's union ignores an empty rectangle, so the band can start out empty.
    SDL_Rect band{};
    for (const DrawCommand& c : calls.Commands())
        if (!Plain(c))
            SDL_UnionRect(&band, &c.bounds, &band);
    SDL_Rect shown{};
    return SDL_IntersectRect(&band, &pixels, &shown) ? shown : SDL_Rect{};
}

// What lies in area and not in band, as up to four rectangles: above, below, then left and right of it.
std::vector<SDL_Rect> Outside(const SDL_Rect& area, const SDL_Rect& band)
{
    SDL_Rect inside;
    if (!SDL_IntersectRect(&area, &band, &inside))
        return {area};
    std::vector<SDL_Rect> parts;
    auto add = [&](int x, int y, int w, int h) {
        if (w > 0 && h > 0)
            parts.push_back({x, y, w, h});
    };
    // For area 0,0 10x10 and inside 2,3 4x5 the parts are 10x3 above, 10x2 below, 2x5 left and 4x5
    // right: 80 pixels, which with the 20 inside make 100, none covered twice.
    add(area.x, area.y, area.w, inside.y - area.y);
    add(area.x, inside.y + inside.h, area.w, area.y + area.h - inside.y - inside.h);
    add(area.x, inside.y, inside.x - area.x, inside.h);
    add(inside.x + inside.w, inside.y, area.x + area.w - inside.x - inside.w, inside.h);
    return parts;
}

// Whether the call is a translucent fill, which a target in memory blends on the way back.
bool BlendedFill(const std::vector<DrawCommand>& calls, size_t next)
{
    return next < calls.size() && calls[next].kind == DrawCommand::Kind::Fill &&
           calls[next].drawBlend == SDL_BLENDMODE_BLEND;
}

} // namespace

BackLayer::~BackLayer()
{
    if (picture)
        SDL_DestroyTexture(picture);
    if (memory)
        SDL_FreeSurface(memory);
}

// Returns how many leading calls the layer now stands for; 0 means it holds nothing usable and the
// frame must be drawn in full.
size_t BackLayer::Hold(const DrawList& frame, size_t scenery, const SDL_Rect& pixels, SDL_Surface* target,
                       std::vector<SDL_Rect>& redrawn)
{
    const size_t count = frame.SettledCalls(SettleFrames);
    const bool inMemory = target && SurfaceBlend::Handles(target) && SameSize(target->w, target->h, pixels);
    if (inMemory) {
        // In memory, calls past the scenery are left out even when they have settled.
        const size_t settledScenery = std::min(count, scenery);
        return settledScenery < fewestCalls ? 0 : HoldInMemory(frame, settledScenery, pixels, target, redrawn);
    }
    if (count < fewestCalls || !PictureOf(pixels))
        return 0;
    // Same calls as last time: the picture is already right.
    if (held.Commands().size() == count && frame.StartsLike(held, count))
        return count;
    DrawList next;
    next.CopyFirst(frame, count);
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    // Without a render target the picture cannot be trusted to match held, so Drop makes the next
    // attempt start afresh.
    if (SDL_SetRenderTarget(renderer, picture) != 0) {
        Drop();
        return 0;
    }
    Update(next, pixels);
    // The caller's target must be back before anything else is drawn.
    SDL_SetRenderTarget(renderer, was);
    held = std::move(next);
    return count;
}

size_t BackLayer::HoldInMemory(const DrawList& frame, size_t count, const SDL_Rect& pixels, SDL_Surface* target,
                               std::vector<SDL_Rect>& redrawn)
{
    if (memory && held.Commands().size() == count && frame.StartsLike(held, count))
        return count;
    DrawList next;
    next.CopyFirst(frame, count);
    // Plain calls alone give an empty band and so no surface, and nothing is held.
    if (!MemoryOver(BandOf(next, pixels)))
        return 0;
    UpdateInMemory(next, pixels, target, redrawn);
    held = std::move(next);
    return count;
}

// With nothing held, the whole target counts as changed. The same goes once the changed rectangles
// add up to more than half of it: of 100x100 pixels, 5000 stay as pieces and 5001 become one full
// redraw.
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

// Works the other way round from Update: the changes are drawn on the target itself and then
// copied into memory. Each rectangle is added to redrawn, which tells the caller where the target
// was painted over.
void BackLayer::UpdateInMemory(const DrawList& next, const SDL_Rect& pixels, SDL_Surface* target,
                               std::vector<SDL_Rect>& redrawn)
{
    for (const SDL_Rect& r : ChangedIn(next, pixels)) {
        Draw(next, r, pixels);
        // The renderer queues its calls; the copy would read old pixels if they were not carried
        // out first.
        SDL_RenderFlush(renderer);
        // Memory starts at the band's corner: with the band at x 100, a rectangle at x 120 lies at
        // 20.
        const SDL_Rect kept{r.x - band.x, r.y - band.y, r.w, r.h};
        SurfaceBlend::Copy(memory, target, &kept, {-band.x, -band.y});
        redrawn.push_back(r);
    }
}

// Returns the index of the next call to draw, which is one further on when the copy has already
// taken in a translucent fill.
size_t BackLayer::CopyWithin(const SDL_Rect* clip, const DrawList& frame, size_t next, SDL_Surface* target)
{
    if (memory && target)
        return CopyFromMemory(clip, frame, next, target);
    // The picture is as large as the target, so one rectangle serves as source and destination; a
    // null clip copies everything.
    SDL_RenderCopy(renderer, picture, clip, clip);
    return next;
}

size_t BackLayer::CopyFromMemory(const SDL_Rect* clip, const DrawList& frame, size_t next, SDL_Surface* target)
{
    // Calls still queued would otherwise land on top of the pixels written directly below.
    SDL_RenderFlush(renderer);
    const std::vector<DrawCommand>& calls = frame.Commands();
    const DrawCommand* fill = BlendedFill(calls, next) ? &calls[next] : nullptr;
    const SDL_Rect area = clip ? *clip : SDL_Rect{0, 0, target->w, target->h};
    const SDL_Point origin{band.x, band.y};
    if (fill)
        SurfaceBlend::CopyAndFill(target, memory, &area, fill->target, fill->drawColor, origin);
    else
        SurfaceBlend::Copy(target, memory, &area, origin);
    // Memory has no pixels outside the band, so plain calls are replayed there. The fill has to
    // follow them, after a flush, or they would cover it.
    for (const SDL_Rect& part : Outside(area, band)) {
        held.ReplayWithin(renderer, part);
        if (fill) {
            SDL_RenderFlush(renderer);
            SurfaceBlend::FillRect(target, fill->target, &part, fill->drawColor);
        }
    }
    return fill ? next + 1 : next;
}

// Keeps the texture or surface for reuse but forgets what it shows.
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

// Returns a texture of the wanted size, making a new one if needed. That also frees the memory
// surface, as the layer keeps one store at a time.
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
    // The copy must replace what lies beneath, not blend with it.
    if (picture)
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    return picture;
}

// Returns the surface for this band, or null when the band is empty or the surface cannot be made.
SDL_Surface* BackLayer::MemoryOver(const SDL_Rect& over)
{
    if (memory && SDL_RectEquals(&over, &band))
        return memory;
    if (picture)
        SDL_DestroyTexture(picture);
    picture = nullptr;
    // Even a surface that is reused holds pixels for the old band position, so all of it must be
    // redrawn.
    held.Reset();
    if (memory && !SameSize(memory->w, memory->h, over)) {
        SDL_FreeSurface(memory);
        memory = nullptr;
    }
    band = over;
    if (!memory && !SDL_RectEmpty(&band))
        memory = SDL_CreateRGBSurfaceWithFormat(0, band.w, band.h, 32, SDL_PIXELFORMAT_ARGB8888);
    return memory;
}

} // namespace engine
