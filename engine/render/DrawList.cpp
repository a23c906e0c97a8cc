/*
 * Records a frame's drawing calls, each with the pixels it may touch and a digest of what decides
 * them, and compares two frames' lists to find what must be drawn again. Calls are matched between
 * frames by owner and part, then by digest; the rectangles where they differ are merged, and grown
 * over calls that a clip would alter. Ages carried from list to list tell which calls at the start
 * of a frame have settled. Replaying sets each call's texture and renderer state anew, and blends
 * straight into the target's pixels where these are given and the blending helpers take the call.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/render/SurfaceBlend.h"
#include "engine/render/TextureStamp.h"

namespace engine {

namespace {

// FNV-1a over eight bytes at a time, item by item.
class Digest {
public:
    // Reads the object's raw bytes, so T must hold its whole value in them and have no padding, or
    // equal values could give different digests. An SDL_Vertex of 20 bytes is mixed as two words
    // and four single bytes.
    template <class T>
    void Mix(const T& value)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        size_t i = 0;
        for (; i + 8 <= sizeof value; i += 8) {
            uint64_t word;
            // Copied out rather than read through a cast pointer, as value need not be aligned for
            // a 64-bit word.
            std::memcpy(&word, bytes + i, 8);
            Step(word);
        }
        for (; i < sizeof value; ++i)
            Step(bytes[i]);
    }
    uint64_t Value() const { return hash; }

private:
    void Step(uint64_t word)
    {
        hash ^= word;
        hash *= 0x100000001b3ull;
    }
    uint64_t hash = 0xcbf29ce484222325ull;
};

// The pixels a rectangle may touch, one spare pixel on each side for rounding.
SDL_Rect Cover(float x0, float y0, float x1, float y1)
{
    // From x 10.2 to 20.5 this gives left 9 and right 22, a width of 13.
    const int left = static_cast<int>(std::floor(x0)) - 1;
    const int top = static_cast<int>(std::floor(y0)) - 1;
    const int right = static_cast<int>(std::ceil(x1)) + 1;
    const int bottom = static_cast<int>(std::ceil(y1)) + 1;
    return {left, top, right - left, bottom - top};
}

// Triangles take the box around all their vertices, whether or not an index uses them. Without
// vertices the result is an empty rectangle, which overlaps nothing.
SDL_Rect Bounds(const DrawCommand& c, const DrawList::Shape& shape)
{
    if (c.kind != DrawCommand::Kind::Geometry)
        return Cover(c.target.x, c.target.y, c.target.x + c.target.w, c.target.y + c.target.h);
    if (shape.vertices.empty())
        return {};
    float x0 = shape.vertices[0].position.x, x1 = x0, y0 = shape.vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : shape.vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return Cover(x0, y0, x1, y1);
}

// A fan of triangles (as a radial fill draws them), textured with a picture of every alpha and tinted, drawn by
// a software renderer over a patterned picture whole and then within a spread of clips: whether every clip
// holds the pixels of the whole drawing.
bool DrawsTrianglesAlikeWithinClips()
{
    // Any failure to make the surface, renderer or texture leaves alike false, so triangles then
    // count as clipping inexactly: more is redrawn, but the picture stays right.
    constexpr int side = 48;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 29, 31) : nullptr;
    bool alike = texture != nullptr;
    std::vector<uint32_t> picture(29 * 31);
    // As 37 is odd, the alpha byte runs through all 256 values within the 899 pixels.
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<uint32_t>(i * 37 % 256) << 24 | static_cast<uint32_t>(i * 2654435761u >> 8 & 0xFFFFFF);
    if (alike) {
        SDL_UpdateTexture(texture, nullptr, picture.data(), 29 * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // One centre and eight rim points make seven triangles. The last rim point is at 7 * 0.8 = 5.6
    // radians, so the fan stops short of a full turn.
    auto fan = [&](SDL_Texture* with, SDL_Color colour) {
        std::vector<SDL_Vertex> vertices{{{23.6f, 24.3f}, colour, {0.5f, 0.5f}}};
        for (int step = 0; step <= 7; ++step) {
            const float turn = static_cast<float>(step) * 0.8f;
            vertices.push_back({{23.6f + 21.3f * std::sin(turn), 24.3f - 20.7f * std::cos(turn)},
                                colour,
                                {0.5f + 0.5f * std::sin(turn), 0.5f - 0.5f * std::cos(turn)}});
        }
        std::vector<int> indices;
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
            indices.insert(indices.end(), {0, i, i + 1});
        SDL_RenderGeometry(renderer, with, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        // The renderer may only queue the triangles; they must have landed before the surface's
        // pixels are read or painted over.
        SDL_RenderFlush(renderer);
    };
    // Blending depends on what lies beneath, so every drawing starts from this same pattern.
    auto paint = [&] {
        for (int i = 0; i < side * side; ++i)
            static_cast<uint32_t*>(surface->pixels)[i] = static_cast<uint32_t>(i) * 2246822519u;
    };
    const SDL_Rect clips[] = {{0, 0, 24, 24}, {10, 5, 17, 30}, {23, 23, 1, 40}, {30, 0, 18, 48}, {5, 20, 40, 3}};
    const SDL_Color colours[] = {{255, 255, 255, 255}, {220, 235, 250, 180}};
    // Textured and plain triangles are both tried, each opaque white and then tinted and
    // translucent. One mismatch is enough to end the trial.
    for (SDL_Texture* with : {texture, static_cast<SDL_Texture*>(nullptr)})
        for (const SDL_Color& colour : colours) {
            if (!alike)
                break;
            paint();
            SDL_RenderSetClipRect(renderer, nullptr);
            fan(with, colour);
            // A copy, as the surface is painted over for every clip.
            const std::vector<uint32_t> whole(static_cast<const uint32_t*>(surface->pixels),
                                              static_cast<const uint32_t*>(surface->pixels) + side * side);
            for (const SDL_Rect& clip : clips) {
                paint();
                SDL_RenderSetClipRect(renderer, &clip);
                fan(with, colour);
                // The clip of height 40 starting at y 23 reaches past the surface, so the
                // comparison stops at its edge.
                for (int y = clip.y; y < std::min(clip.y + clip.h, side); ++y)
                    for (int x = clip.x; x < std::min(clip.x + clip.w, side); ++x)
                        alike = alike && static_cast<const uint32_t*>(surface->pixels)[y * side + x] ==
                                             whole[static_cast<size_t>(y * side + x)];
            }
        }
    // Taken down in the reverse order of making: the texture belongs to the renderer, which draws
    // on the surface.
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (surface)
        SDL_FreeSurface(surface);
    return alike;
}

// Whether this renderer's triangles clip exactly, found out once.
bool TrianglesClipExactly()
{
    static const bool exactly = DrawsTrianglesAlikeWithinClips();
    return exactly;
}

// A software target copies an unscaled picture pixel for pixel, clipped or not, and draws triangles the same
// within a clip where it was found to; it scales and mirrors through intermediate steps that a clip can shift.
bool ClipsExactly(const DrawCommand& c, bool softwareTarget)
{
    // Decides whether Settle must widen a changed rectangle to cover the whole call. On a renderer
    // that is not software every call counts as exact.
    if (!softwareTarget || c.kind == DrawCommand::Kind::Fill || c.kind == DrawCommand::Kind::Clear)
        return true;
    if (c.kind == DrawCommand::Kind::Geometry)
        return TrianglesClipExactly();
    if (c.kind != DrawCommand::Kind::Copy)
        return false;
    // Without a source rectangle the whole texture is copied, so its own size is compared instead;
    // a texture that cannot be asked counts as inexact.
    int w = c.source.w;
    int h = c.source.h;
    if (!c.hasSource && SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) != 0)
        return false;
    // Target sizes are truncated first: a 64 pixel wide picture drawn 64.7 wide still counts as
    // unscaled, one drawn 65 wide does not.
    return w == static_cast<int>(c.target.w) && h == static_cast<int>(c.target.h);
}

// Reads c.clipsExactly, which must therefore be worked out before. Whatever changes the pixels of
// a call has to be mixed in here, or a change to it would go unnoticed and the old pixels would
// stay on the target.
uint64_t KeyOf(const DrawCommand& c, const DrawList::Shape& shape, bool softwareTarget)
{
    Digest d;
    d.Mix(c.kind);
    d.Mix(c.texture);
    // A pointer stays the same when a texture's pixels are rewritten in place, so it does not
    // identify the picture by itself.
    d.Mix(PixelStamp(c.texture));
    d.Mix(c.hasSource);
    if (c.hasSource)
        d.Mix(c.source);
    if (softwareTarget && c.kind == DrawCommand::Kind::Copy && c.clipsExactly) {
        // An unscaled copy lands where the software target truncates its rectangle to: a label moving by a
        // fraction of a pixel draws the same pixels.
        const SDL_Rect landed{static_cast<int>(c.target.x), static_cast<int>(c.target.y), static_cast<int>(c.target.w),
                              static_cast<int>(c.target.h)};
        // Moving from x 10.2 to 10.7 lands on 10 both times and keeps the digest; reaching 11
        // changes it.
        d.Mix(landed);
    } else {
        d.Mix(c.target);
    }
    d.Mix(c.flip);
    for (const SDL_Vertex& v : shape.vertices)
        d.Mix(v);
    for (int i : shape.indices)
        d.Mix(i);
    if (c.texture) {
        // Left out for calls without a texture, which the modulation cannot affect, so a stray
        // difference there causes no redraw.
        d.Mix(c.textureMod);
        d.Mix(c.textureBlend);
    }
    // Only rectangles are drawn in the renderer's colour.
    if (c.kind == DrawCommand::Kind::Fill || c.kind == DrawCommand::Kind::Clear) {
        d.Mix(c.drawColor);
        d.Mix(c.drawBlend);
    }
    return d.Value();
}

// Widened before multiplying, so that large rectangles do not overflow an int.
long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// As SDL_HasIntersection, asked for every call and rectangle of a frame, without a call into the library.
bool Overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    // Rectangles that only touch do not overlap: for 0 to 10 and 10 to 20 the test is 10 < 10.
    return !Empty(a) && !Empty(b) && std::max(a.x, b.x) < std::min(a.x + a.w, b.x + b.w) &&
           std::max(a.y, b.y) < std::min(a.y + a.h, b.y + b.h);
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// As SDL_UnionRect.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b)
{
    // Empty rectangles are left out first, as their corner would otherwise stretch the result.
    if (Empty(a))
        return Empty(b) ? SDL_Rect{} : b;
    if (Empty(b))
        return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

// What a call is recognised by from one frame to the next, whatever it draws.
struct Identity {
    const void* owner;
    int part;
    bool operator==(const Identity&) const = default;
};

struct IdentityHash {
    size_t operator()(const Identity& id) const
    {
        return std::hash<const void*>{}(id.owner) * 31 + static_cast<size_t>(id.part);
    }
};

} // namespace

// The order matters: the digest depends on clipsExactly, and both bounds and digest read the shape
// before it is moved away. Any shape number the caller left in the command is replaced, since
// numbers are valid only within the list that gave them.
void DrawList::Add(DrawCommand command, bool softwareTarget, Shape shape)
{
    command.bounds = Bounds(command, shape);
    command.clipsExactly = ClipsExactly(command, softwareTarget);
    command.key = KeyOf(command, shape, softwareTarget);
    command.shape = 0;
    if (command.kind == DrawCommand::Kind::Geometry) {
        shapes.push_back(std::move(shape));
        command.shape = static_cast<uint32_t>(shapes.size());
    }
    commands.push_back(command);
}

// The copied command still carries from's shape number, so its shape is copied too and renumbered:
// shape 5 there may be shape 1 here. from must be another list, since adding to this one can move
// the storage that command refers to.
void DrawList::AddAsMade(const DrawList& from, const DrawCommand& command)
{
    commands.push_back(command);
    if (const Shape* shape = from.ShapeOf(command)) {
        shapes.push_back(*shape);
        commands.back().shape = static_cast<uint32_t>(shapes.size());
    }
}

// Mixes the digests in drawing order, so the same calls in another order give another signature.
// Owners and parts are left out: who made a call does not change its look.
uint64_t DrawList::Signature() const
{
    Digest d;
    for (const DrawCommand& c : commands)
        d.Mix(c.key);
    return d.Value();
}

// A changed call marks both where it was and where it is now; a new or vanished call marks its one
// place. If calls that stayed the same have swapped order, the whole target is returned.
std::vector<SDL_Rect> DrawList::ChangedSince(const DrawList& before, const SDL_Rect& whole,
                                             const std::vector<SDL_Rect>& also) const
{
    const std::vector<DrawCommand>& old = before.commands;
    std::vector<SDL_Rect> changed;
    // Cuts a rectangle to the target and drops it when nothing of it shows.
    auto mark = [&](const SDL_Rect& r) {
        SDL_Rect shown;
        if (SDL_IntersectRect(&r, &whole, &shown))
            changed.push_back(shown);
    };
    for (const SDL_Rect& r : also)
        mark(r);
    // The usual case of a steady frame: the same callers in the same order can be compared one by
    // one, without building the map below.
    const bool sameCalls = old.size() == commands.size() &&
                           std::equal(old.begin(), old.end(), commands.begin(), [](const auto& a, const auto& b) {
                               return a.owner == b.owner && a.part == b.part;
                           });
    if (sameCalls) {
        for (size_t i = 0; i < commands.size(); ++i)
            if (commands[i].key != old[i].key) {
                // The old place must be uncovered and the new one drawn; for a call that moved
                // they differ.
                mark(old[i].bounds);
                mark(commands[i].bounds);
            }
    } else {
        // Calls are paired by who made them; those that stayed must keep their order.
        std::unordered_map<Identity, size_t, IdentityHash> was;
        was.reserve(old.size());
        // emplace keeps the first of several calls sharing an owner and part; the later ones stay
        // unpaired and are marked as gone.
        for (size_t j = 0; j < old.size(); ++j)
            was.emplace(Identity{old[j].owner, old[j].part}, j);
        std::vector<bool> paired(old.size(), false);
        size_t lastKept = 0;
        bool keptAny = false;
        for (const DrawCommand& c : commands) {
            auto found = was.find({c.owner, c.part});
            if (found == was.end()) {
                mark(c.bounds);
                continue;
            }
            const size_t j = found->second;
            paired[j] = true;
            // A changed call takes no part in the order check: both its places are drawn again
            // anyway, with every call there in its new order.
            if (old[j].key != c.key) {
                mark(old[j].bounds);
                mark(c.bounds);
                continue;
            }
            // If A, B became B, A, then B is met first with j = 1 and A follows with j = 0, below
            // lastKept. What overlaps may now look different although no digest changed.
            if (keptAny && j < lastKept)
                return {whole};
            lastKept = j;
            keptAny = true;
        }
        for (size_t j = 0; j < old.size(); ++j)
            if (!paired[j])
                mark(old[j].bounds);
    }
    Settle(changed);
    return changed;
}

// Repeats until a pass changes nothing, because a merged or grown rectangle may reach another
// inexact call or become worth merging with a neighbour. It ends, as merging lowers the number of
// rectangles and growth is bounded by the calls' bounds.
void DrawList::Settle(std::vector<SDL_Rect>& rects) const
{
    for (bool moved = true; moved;) {
        moved = false;
        // Two rectangles become one where that draws no more pixels than drawing both (overlaps twice).
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size();) {
                // Two 10 x 10 rectangles side by side have a union of 200 pixels, equal to their
                // sum, and merge; with a gap of one pixel the union is 210 and they stay apart.
                if (Area(Union(rects[i], rects[j])) <= Area(rects[i]) + Area(rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    // j is not advanced, as the next rectangle has moved into its place.
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    moved = true;
                } else {
                    ++j;
                }
            }
        for (SDL_Rect& r : rects)
            for (const DrawCommand& c : commands)
                if (!c.clipsExactly && Overlap(r, c.bounds) && !Contains(r, c.bounds)) {
                    // Drawing such a call through a clip that cuts it could leave a seam against
                    // the pixels kept outside. Its bounds are taken uncut, so the rectangle may
                    // reach past the target.
                    r = Union(r, c.bounds);
                    moved = true;
                }
    }
}

// Builds on the ages held in before, so it has to be called for each frame in turn for the counts
// to run on. A call that is new or whose digest changed starts again at 0.
void DrawList::AgeFrom(const DrawList& before)
{
    // Old enough to count as settled for any caller, and far from overflowing.
    static constexpr int oldest = 1 << 20;
    const std::vector<DrawCommand>& old = before.commands;
    auto age = [](const DrawCommand& now, const DrawCommand& was) {
        return now.key == was.key ? std::min(was.age + 1, oldest) : 0;
    };
    // Pairs the calls as ChangedSince does: one by one when the callers match, otherwise through a
    // map.
    if (old.size() == commands.size() &&
        std::equal(old.begin(), old.end(), commands.begin(),
                   [](const auto& a, const auto& b) { return a.owner == b.owner && a.part == b.part; })) {
        for (size_t i = 0; i < commands.size(); ++i)
            commands[i].age = age(commands[i], old[i]);
        return;
    }
    std::unordered_map<Identity, size_t, IdentityHash> was;
    was.reserve(old.size());
    for (size_t j = 0; j < old.size(); ++j)
        was.emplace(Identity{old[j].owner, old[j].part}, j);
    for (DrawCommand& c : commands) {
        auto found = was.find({c.owner, c.part});
        c.age = found == was.end() ? 0 : age(c, old[found->second]);
    }
}

// Stops at the first younger call, even if older ones follow, because only an unbroken run from
// the start can be drawn ahead of the rest. Ages 40, 35, 2, 50 with frames 30 give 2.
size_t DrawList::SettledCalls(int frames) const
{
    size_t count = 0;
    while (count < commands.size() && commands[count].age >= frames)
        ++count;
    return count;
}

// A list shorter than count never matches, while a count of 0 always does. Ages are not compared.
bool DrawList::StartsLike(const DrawList& other, size_t count) const
{
    if (commands.size() < count || other.commands.size() < count)
        return false;
    return std::equal(other.commands.begin(), other.commands.begin() + static_cast<std::ptrdiff_t>(count),
                      commands.begin(), [](const DrawCommand& a, const DrawCommand& b) {
                          return a.owner == b.owner && a.part == b.part && a.key == b.key;
                      });
}

// All shapes are copied, also those of calls left out, so that the shape numbers in the copied
// commands stay valid without renumbering. A count beyond the end takes the whole list.
void DrawList::CopyFirst(const DrawList& from, size_t count)
{
    count = std::min(count, from.commands.size());
    commands.assign(from.commands.begin(), from.commands.begin() + static_cast<std::ptrdiff_t>(count));
    shapes = from.shapes;
}

// Sets no clip and passes none on, so the renderer should have none set: its own calls would obey
// it while the direct blending would not know of it.
void DrawList::Replay(SDL_Renderer* renderer, size_t first, SDL_Surface* pixels) const
{
    for (size_t i = first; i < commands.size(); ++i)
        Run(renderer, commands[i], nullptr, pixels);
}

// Leaves the renderer with no clip, whatever was set before.
void DrawList::ReplayWithin(SDL_Renderer* renderer, const SDL_Rect& clip, size_t first, SDL_Surface* pixels) const
{
    SDL_RenderSetClipRect(renderer, &clip);
    for (size_t i = first; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        // A clear always runs, as it covers the whole target whatever its bounds say.
        if (c.kind == DrawCommand::Kind::Clear || Overlap(c.bounds, clip))
            Run(renderer, c, &clip, pixels);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Makes one call. clip must be the clip already set on the renderer, or null for none, because
// blending straight into pixels bypasses the renderer and has to be told.
void DrawList::Run(SDL_Renderer* renderer, const DrawCommand& c, const SDL_Rect* clip, SDL_Surface* pixels) const
{
    // Modulation and blend mode belong to the texture, which other calls may share with other
    // values, so they are set before every use.
    if (c.texture) {
        SDL_SetTextureColorMod(c.texture, c.textureMod.r, c.textureMod.g, c.textureMod.b);
        SDL_SetTextureAlphaMod(c.texture, c.textureMod.a);
        SDL_SetTextureBlendMode(c.texture, c.textureBlend);
    }
    SDL_SetRenderDrawColor(renderer, c.drawColor.r, c.drawColor.g, c.drawColor.b, c.drawColor.a);
    SDL_SetRenderDrawBlendMode(renderer, c.drawBlend);
    const SDL_Rect* source = c.hasSource ? &c.source : nullptr;
    switch (c.kind) {
    case DrawCommand::Kind::Clear:
        if (clip) {
            // A clear ignores the clip: the same colour is filled over the clip alone.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            // With blending off the colour replaces what was there, as a clear does even when its
            // colour is translucent.
            SDL_RenderFillRect(renderer, clip);
        } else {
            SDL_RenderClear(renderer);
        }
        break;
    case DrawCommand::Kind::Copy:
        if (pixels && c.textureBlend == SDL_BLENDMODE_BLEND) {
            // Calls queued earlier lie beneath this one and must reach the pixels before it is
            // blended over them.
            SDL_RenderFlush(renderer);
            // When the helper answers false the copy falls through to the renderer below.
            if (c.clipsExactly ? SurfaceBlend::CopyTexture(pixels, c.texture, source, c.target, clip, c.textureMod)
                               : SurfaceBlend::CopyScaled(pixels, c.texture, source, c.target, clip, c.textureMod))
                break;
        }
        SDL_RenderCopyF(renderer, c.texture, source, &c.target);
        break;
    case DrawCommand::Kind::CopyEx:
        SDL_RenderCopyExF(renderer, c.texture, source, &c.target, 0, nullptr, c.flip);
        break;
    case DrawCommand::Kind::Fill:
        if (pixels && c.drawBlend == SDL_BLENDMODE_BLEND && SurfaceBlend::Handles(pixels)) {
            // What the renderer has queued lands first.
            SDL_RenderFlush(renderer);
            SurfaceBlend::FillRect(pixels, c.target, clip, c.drawColor);
        } else {
            SDL_RenderFillRectF(renderer, &c.target);
        }
        break;
    case DrawCommand::Kind::Geometry:
        // Without indices the renderer takes the vertices three by three in their order.
        if (const Shape* shape = ShapeOf(c))
            SDL_RenderGeometry(renderer, c.texture, shape->vertices.data(), static_cast<int>(shape->vertices.size()),
                               shape->indices.empty() ? nullptr : shape->indices.data(),
                               static_cast<int>(shape->indices.size()));
        break;
    }
}

} // namespace engine
