#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureStamp.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;
// A held button's image is drawn this much darker.
constexpr float PressedShade = 0.85f;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Where a component was made: its object's place among the scene's objects, then its own on the object.
struct CreationOrder {
    uint64_t object;
    int component;

    static CreationOrder Of(const Component& c) { return {c.gameObject().CreationIndex(), c.gameObject().IndexOf(c)}; }
    friend bool operator<(const CreationOrder& a, const CreationOrder& b)
    {
        return a.object != b.object ? a.object < b.object : a.component < b.component;
    }
};

} // namespace

// A world item in drawing order: further first, then lower sorting order, then older.
struct SceneRenderer::WorldItem {
    Vector3 position;
    int sortingOrder;
    CreationOrder made;
    const SpriteRenderer* sprite;
    const TextMesh* label;
    // Its calls of the frame before, when they may be carried over.
    Carried* before = nullptr;

    static WorldItem Of(const Component& c, int sortingOrder, const SpriteRenderer* sprite, const TextMesh* label)
    {
        return {c.transform().position(), sortingOrder, CreationOrder::Of(c), sprite, label};
    }
    const void* Drawer() const { return sprite ? static_cast<const void*>(sprite) : label; }
    static bool DrawnBefore(const WorldItem& a, const WorldItem& b)
    {
        if (a.position.z != b.position.z)
            return a.position.z > b.position.z;
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder < b.sortingOrder;
        return a.made < b.made;
    }
};

namespace {

// The one colour (0xAARRGGBB) of a small sprite all of whose pixels are alike (a plain patch made to be tinted):
// such a sprite is drawn as a filled rectangle, far cheaper than blending a picture of it.
std::optional<uint32_t> PlainColour(const Sprite& sprite)
{
    // Pixels let go (and made again on demand) are not asked for: only a patch kept in memory counts.
    constexpr int largest = 64;
    if (sprite.Width() * sprite.Height() > largest || !sprite.HasPixels())
        return std::nullopt;
    const std::vector<uint32_t>& pixels = sprite.Pixels();
    if (pixels.empty() || std::adjacent_find(pixels.begin(), pixels.end(), std::not_equal_to<>()) != pixels.end())
        return std::nullopt;
    return pixels.front();
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* target, SDL_Surface* pixels)
    : renderer(target), memory(pixels), back(target), sprites(target), texts(target, fonts)
{
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Tint(Color c)
{
    pen.textureMod = ToSdl(c);
    pen.textureBlend.reset();
}

void SceneRenderer::TintSprite(Color c, bool opaque)
{
    pen.textureMod = ToSdl(c);
    pen.textureBlend = opaque && pen.textureMod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

void SceneRenderer::DrawIn(SDL_Color colour, SDL_BlendMode blend)
{
    pen.drawColor = colour;
    pen.drawBlend = blend;
}

bool SceneRenderer::Begin(View& view)
{
    int width = 0;
    int height = 0;
    float renderScale = 1;
    float unusedScale = 1;
    SDL_RenderGetLogicalSize(renderer, &width, &height);
    logicalSize = width > 0;
    if (SDL_Texture* canvas = SDL_GetRenderTarget(renderer)) {
        // A picture drawn into has no logical size of its own: its pixels are the screen's.
        logicalSize = false;
        if (SDL_QueryTexture(canvas, nullptr, nullptr, &width, &height) != 0)
            return false;
    } else if (width > 0) {
        SDL_RenderGetScale(renderer, &renderScale, &unusedScale);
    } else if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return false;
    }
    pixels = {0, 0, width, height};
    float scale = static_cast<float>(width) / Screen::width();
    view = {scale, scale * std::max(renderScale, 0.01f), Screen::height()};
    pen = {};
    return true;
}

void SceneRenderer::Walk(Scene& scene, const View& view)
{
    DrawWorld(scene, view);
    worldCalls = list.Commands().size();
    DrawUI(scene, view);
    texts.DropDead();
    sprites.DropDead();
}

void SceneRenderer::Draw(Scene& scene)
{
    ++frames;
    list.Reset();
    drawn.Reset();
    drawnFrame = 0;
    listFrame = 0;
    View view;
    if (!Begin(view))
        return;
    Walk(scene, view);
    listFrame = frames;
    list.Replay(renderer);
}

bool SceneRenderer::DrawChanges(Scene& scene, Color background, bool whole)
{
    ++frames;
    std::swap(list, drawn);
    list.Reset();
    drawnFrame = std::exchange(listFrame, 0);
    const SDL_Rect before = pixels;
    const SDL_Texture* target = SDL_GetRenderTarget(renderer);
    View view;
    if (!Begin(view)) {
        drawn.Reset();
        drawnFrame = 0;
        return true;
    }
    DrawnBy(nullptr);
    DrawIn({Channel(background.r), Channel(background.g), Channel(background.b), 255}, SDL_BLENDMODE_BLEND);
    DrawCommand clear;
    clear.kind = DrawCommand::Kind::Clear;
    clear.target = {0, 0, static_cast<float>(pixels.w), static_cast<float>(pixels.h)};
    Record(clear);
    // The texts of the first frame are kept between starts, so that the next start draws none of them.
    texts.KeepTexts(firstFrame);
    Walk(scene, view);
    listFrame = frames;
    texts.KeepTexts(false);
    firstFrame = false;
    list.AgeFrom(drawn);
    // The last frame's calls say what the target holds only if it is the same target, drawn in its own pixels.
    const bool sameTarget = target == drawnOn && before.w == pixels.w && before.h == pixels.h && !logicalSize;
    drawnOn = target;
    if (whole)
        back.Drop();
    if (whole || !sameTarget || drawn.Commands().empty()) {
        list.Replay(renderer, 0, Direct());
        return true;
    }
    return DrawChanged();
}

SDL_Surface* SceneRenderer::Direct() const
{
    return SDL_GetRenderTarget(renderer) == nullptr && !logicalSize ? memory : nullptr;
}

bool SceneRenderer::DrawChanged()
{
    SDL_Surface* direct = Direct();
    // Only a software target gains from the picture: there every blended pixel costs. In memory, it is drawn on
    // the target where it changes, and the frame is drawn again there.
    std::vector<SDL_Rect> redrawn;
    const size_t held = sprites.Prescales() ? back.Hold(list, worldCalls, pixels, direct, redrawn) : 0;
    const std::vector<SDL_Rect> changed = list.ChangedSince(drawn, pixels, redrawn);
    long long area = 0;
    for (const SDL_Rect& r : changed)
        area += static_cast<long long>(r.w) * r.h;
    if (area * 2 > static_cast<long long>(pixels.w) * pixels.h) {
        list.Replay(renderer, held > 0 ? back.CopyWithin(nullptr, list, held, direct) : 0, direct);
        return true;
    }
    for (const SDL_Rect& r : changed)
        list.ReplayWithin(renderer, r, held > 0 ? back.CopyWithin(&r, list, held, direct) : 0, direct);
    return !changed.empty();
}

void SceneRenderer::ForgetTextures()
{
    list.Reset();
    listFrame = 0;
    carried.clear();
    back.ForgetTexture();
    sprites.ForgetTextures();
    texts.ForgetTextures();
}

void SceneRenderer::Record(DrawCommand command, DrawList::Shape shape)
{
    command.owner = owner;
    command.part = calls++;
    if (command.texture) {
        command.textureMod = pen.textureMod;
        if (pen.textureBlend)
            command.textureBlend = *pen.textureBlend;
        else
            SDL_GetTextureBlendMode(command.texture, &command.textureBlend);
    }
    command.drawColor = pen.drawColor;
    command.drawBlend = pen.drawBlend;
    list.Add(command, sprites.Prescales() && !logicalSize, std::move(shape));
}

void SceneRenderer::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target,
                         std::optional<SDL_RendererFlip> flip)
{
    DrawCommand c;
    c.kind = flip ? DrawCommand::Kind::CopyEx : DrawCommand::Kind::Copy;
    c.texture = texture;
    c.hasSource = source != nullptr;
    if (source)
        c.source = *source;
    c.target = *target;
    c.flip = flip.value_or(SDL_FLIP_NONE);
    Record(c);
}

void SceneRenderer::Fill(const SDL_FRect* rect)
{
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.target = *rect;
    Record(c);
}

void SceneRenderer::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                             int indexCount)
{
    DrawCommand c;
    c.kind = DrawCommand::Kind::Geometry;
    c.texture = texture;
    Record(c, {{vertices, vertices + count}, {indices, indices + indexCount}});
}

void SceneRenderer::DrawWorld(Scene& scene, const View& view)
{
    carrying = false;
    Camera* camera = Camera::FirstActiveIn(scene);
    if (!camera)
        return;
    std::vector<WorldItem> items;
    items.reserve(carried.size());
    for (const SpriteRenderer* sprite : scene.AllOfExactly<SpriteRenderer>())
        if (sprite->enabled && sprite->sprite && sprite->gameObject().activeInHierarchy())
            items.push_back(WorldItem::Of(*sprite, sprite->sortingOrder, sprite, nullptr));
    for (const TextMesh* label : scene.AllOfExactly<TextMesh>())
        if (label->enabled && !label->text.empty() && label->gameObject().activeInHierarchy())
            items.push_back(WorldItem::Of(*label, label->sortingOrder, nullptr, label));
    carrying = CanCarry(*camera, view);
    InDrawingOrder(items);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].sprite)
            DrawSprite(items[i], *camera, view, i);
        else
            DrawLabel(items[i], *camera, view, i);
    }
    ForgetGone(items.size());
}

void SceneRenderer::InDrawingOrder(std::vector<WorldItem>& items)
{
    // Most often the order of the frame before still holds, and checking it is cheaper than sorting.
    bool placedAll = carrying;
    for (WorldItem& item : items) {
        auto found = carrying ? carried.find(item.Drawer()) : carried.end();
        if (found != carried.end() && found->second.frame == drawnFrame)
            item.before = &found->second;
        else
            placedAll = false;
    }
    if (placedAll) {
        std::vector<const WorldItem*> places(items.size(), nullptr);
        for (const WorldItem& item : items) {
            const size_t at = item.before->order;
            if (at >= items.size() || places[at]) {
                placedAll = false;
                break;
            }
            places[at] = &item;
        }
        if (placedAll && std::is_sorted(places.begin(), places.end(), [](const WorldItem* a, const WorldItem* b) {
                return WorldItem::DrawnBefore(*a, *b);
            })) {
            std::vector<WorldItem> placed;
            placed.reserve(items.size());
            for (const WorldItem* item : places)
                placed.push_back(*item);
            items.swap(placed);
            return;
        }
    }
    std::sort(items.begin(), items.end(), WorldItem::DrawnBefore);
}

bool SceneRenderer::CanCarry(const Camera& camera, const View& view)
{
    const Viewpoint now{&camera,         camera.transform().position(), camera.orthographicSize, Screen::width(),
                        Screen::height(), view.scale,                   view.pixelScale,         logicalSize};
    const bool same = now == seenFrom && drawnFrame != 0 && drawnFrame + 1 == frames;
    seenFrom = now;
    return same;
}

bool SceneRenderer::Carries(const Carried* before, const Inputs& inputs) const
{
    if (!before)
        return false;
    const Carried& c = *before;
    const std::vector<DrawCommand>& old = drawn.Commands();
    // The calls kept must still be this drawer's own in the last frame's list.
    const bool stillItsOwn = c.first + c.count <= old.size() &&
                             (c.count == 0 || (old[c.first].owner == owner && old[c.first + c.count - 1].owner == owner));
    return c.frame == drawnFrame && c.carriable && c.inputs == inputs && stillItsOwn;
}

bool SceneRenderer::SamePicture(const Carried& carried, const SpritePtr& sprite)
{
    // A sprite made where a freed one lay has its address, and perhaps its version: it is told apart by its owner.
    return !carried.picture.owner_before(sprite) && !sprite.owner_before(carried.picture);
}

bool SceneRenderer::SameTexture(const Carried& carried, SDL_Texture* texture)
{
    return texture == carried.texture && PixelStamp(texture) == carried.stamp;
}

void SceneRenderer::CarryOver(Carried& c, size_t order)
{
    const std::vector<DrawCommand>& old = drawn.Commands();
    const size_t first = list.Commands().size();
    for (size_t i = c.first; i < c.first + c.count; ++i)
        list.AddAsMade(drawn, old[i]);
    calls = static_cast<int>(c.count);
    pen = c.pen;
    c.frame = frames;
    c.first = first;
    c.order = order;
}

SceneRenderer::Carried& SceneRenderer::Remember(const Inputs& inputs, size_t first, SDL_Texture* texture, size_t order)
{
    Carried& c = carried[owner];
    c = {.frame = frames,
         .first = first,
         .count = list.Commands().size() - first,
         .order = order,
         .inputs = inputs,
         .texture = texture,
         .stamp = PixelStamp(texture),
         .asked = std::nullopt,
         .picture = {},
         .text = {},
         .carriable = true,
         .pen = pen};
    return c;
}

void SceneRenderer::ForgetGone(size_t drawers)
{
    if (carried.size() > 2 * drawers + 64)
        std::erase_if(carried, [this](const auto& entry) { return entry.second.frame != frames; });
}

void SceneRenderer::DrawSprite(const WorldItem& item, const Camera& camera, const View& view, size_t order)
{
    const SpriteRenderer& spriteRenderer = *item.sprite;
    DrawnBy(&spriteRenderer);
    const Inputs inputs{spriteRenderer.sprite.get(), spriteRenderer.sprite->version, item.position,
                        spriteRenderer.transform().lossyScale(), spriteRenderer.color};
    if (Carried* before = item.before; Carries(before, inputs) && SamePicture(*before, spriteRenderer.sprite)) {
        // Asking for the texture again keeps it among those drawn this frame.
        const std::optional<Asked>& was = before->asked;
        SDL_Texture* texture =
            was ? sprites.GetSized(spriteRenderer.sprite, was->width, was->height, was->tint) : nullptr;
        if (SameTexture(*before, texture)) {
            CarryOver(*before, order);
            return;
        }
    }
    const size_t first = list.Commands().size();
    asked.reset();
    cut = false;
    RecordSprite(spriteRenderer, camera, view);
    Carried& made = Remember(inputs, first, asked ? asked->texture : nullptr, order);
    made.asked = asked;
    made.carriable = !cut;
    made.picture = spriteRenderer.sprite;
}

void SceneRenderer::RecordSprite(const SpriteRenderer& spriteRenderer, const Camera& camera, const View& view)
{
    const Sprite& sprite = *spriteRenderer.sprite;
    if (!sprites.Has(spriteRenderer.sprite) || sprite.PixelsPerUnit() <= 0)
        return;
    Vector3 scale = spriteRenderer.transform().lossyScale();
    float pixelsPerUnit = camera.PixelsPerUnit();
    float w = static_cast<float>(sprite.Width()) / sprite.PixelsPerUnit() * scale.x * pixelsPerUnit;
    float h = static_cast<float>(sprite.Height()) / sprite.PixelsPerUnit() * scale.y * pixelsPerUnit;
    Vector2 centre = camera.WorldToScreenPoint(spriteRenderer.transform().position());
    SDL_FRect target{(centre.x - std::abs(w) / 2) * view.scale,
                     (view.screenHeight - centre.y - std::abs(h) / 2) * view.scale, std::abs(w) * view.scale,
                     std::abs(h) * view.scale};
    // A negative scale mirrors the sprite, as it would in any 2D engine.
    int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect screen{0, 0, Screen::width() * view.scale, view.screenHeight * view.scale};
    SDL_FRect visible;
    if (!SDL_IntersectFRect(&target, &screen, &visible))
        return;
    if (target.w > 2 * screen.w || target.h > 2 * screen.h) {
        DrawVisiblePart(sprites.Get(spriteRenderer.sprite), sprite, target, screen, flip, spriteRenderer.color,
                        sprites.IsOpaque(spriteRenderer.sprite));
        return;
    }
    if (const std::optional<uint32_t> plain = PlainColour(sprite)) {
        FillPlain(*plain, spriteRenderer.color, target);
        return;
    }
    Color tint = spriteRenderer.color;
    SDL_Texture* texture = SizedFor(spriteRenderer.sprite, target, tint);
    TintSprite(tint, sprites.IsOpaque(spriteRenderer.sprite));
    if (flip == 0)
        Copy(texture, nullptr, &target);
    else
        Copy(texture, nullptr, &target, static_cast<SDL_RendererFlip>(flip));
}

SDL_Texture* SceneRenderer::SizedFor(const SpritePtr& sprite, SDL_FRect& target, Color& tint)
{
    if (!sprites.Prescales()) {
        SDL_Texture* own = sprites.Get(sprite);
        asked = Asked{0, 0, SpriteTextureCache::White, own};
        return own;
    }
    // On whole pixels, at a size the picture has been scaled to once.
    SDL_FRect snapped{std::round(target.x), std::round(target.y), std::round(target.w), std::round(target.h)};
    target = snapped;
    uint32_t baked = SpriteTextureCache::White;
    if (sprites.Has(sprite) && sprites.IsOpaque(sprite) && Channel(tint.a) == 255) {
        baked = static_cast<uint32_t>(Channel(tint.r)) << 16 | static_cast<uint32_t>(Channel(tint.g)) << 8 |
                Channel(tint.b);
        tint = Color::White();
    }
    asked = Asked{static_cast<int>(snapped.w), static_cast<int>(snapped.h), baked, nullptr};
    asked->texture = sprites.GetSized(sprite, asked->width, asked->height, asked->tint);
    return asked->texture;
}

void SceneRenderer::FillPlain(uint32_t colour, Color tint, SDL_FRect target)
{
    const Color c = Color::Hex(colour & 0xFFFFFF, static_cast<float>(colour >> 24) / 255.0f);
    const SDL_Color fill = ToSdl({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    if (fill.a == 0)
        return;
    // On whole pixels, where a software target copies its scaled picture.
    if (sprites.Prescales())
        target = {std::round(target.x), std::round(target.y), std::round(target.w), std::round(target.h)};
    DrawIn(fill, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Fill(&target);
    pen.drawBlend = SDL_BLENDMODE_BLEND;
}

void SceneRenderer::DrawVisiblePart(SDL_Texture* texture, const Sprite& sprite, const SDL_FRect& target,
                                    const SDL_FRect& screen, int flip, Color tint, bool opaque)
{
    // A sprite stretched far past the screen (a backdrop) is drawn only where it shows: some backends scale the
    // whole picture first. Texels are counted in screen order, left to right and top to bottom; a mirrored
    // sprite reads its columns or rows from the other end.
    const int columns = sprite.Width();
    const int rows = sprite.Height();
    const float texelW = target.w / static_cast<float>(columns);
    const float texelH = target.h / static_cast<float>(rows);
    auto span = [](float from, float to, float origin, float texel, int count) {
        int first = std::clamp(static_cast<int>(std::floor((from - origin) / texel)), 0, count);
        int last = std::clamp(static_cast<int>(std::ceil((to - origin) / texel)), 0, count);
        return std::pair{first, last};
    };
    auto [i0, i1] = span(screen.x, screen.x + screen.w, target.x, texelW, columns);
    auto [j0, j1] = span(screen.y, screen.y + screen.h, target.y, texelH, rows);
    const bool flipX = flip & SDL_FLIP_HORIZONTAL;
    const bool flipY = flip & SDL_FLIP_VERTICAL;
    cut = true;
    TintSprite(tint, opaque);
    if ((i1 - i0) * (j1 - j0) > 64) {
        // Small texels: the visible block of them overshoots the screen by less than one texel.
        SDL_Rect source{flipX ? columns - i1 : i0, flipY ? rows - j1 : j0, i1 - i0, j1 - j0};
        SDL_FRect part{target.x + static_cast<float>(i0) * texelW, target.y + static_cast<float>(j0) * texelH,
                       static_cast<float>(i1 - i0) * texelW, static_cast<float>(j1 - j0) * texelH};
        Copy(texture, &source, &part, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Texels larger than the screen's share: each visible one is a rectangle of its colour, cut to the screen.
    for (int j = j0; j < j1; ++j)
        for (int i = i0; i < i1; ++i) {
            int column = flipX ? columns - 1 - i : i;
            int row = flipY ? rows - 1 - j : j;
            uint32_t texel = sprite.Pixels()[static_cast<size_t>(row * columns + column)];
            SDL_FRect cell{target.x + static_cast<float>(i) * texelW, target.y + static_cast<float>(j) * texelH,
                           texelW, texelH};
            SDL_FRect shown;
            if (!SDL_IntersectFRect(&cell, &screen, &shown))
                continue;
            Color c = Color::Hex(texel & 0xFFFFFF, static_cast<float>(texel >> 24) / 255.0f);
            SDL_Color fill = ToSdl({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
            if (fill.a == 0)
                continue;
            DrawIn(fill, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            Fill(&shown);
        }
    pen.drawBlend = SDL_BLENDMODE_BLEND;
}

void SceneRenderer::DrawLabel(const WorldItem& item, const Camera& camera, const View& view, size_t order)
{
    const TextMesh& label = *item.label;
    DrawnBy(&label);
    // The owner's text texture stays the same while its text and size do (and the viewpoint, which sets the
    // size in pixels).
    Inputs inputs{nullptr, 0, item.position, label.transform().lossyScale(), label.color};
    inputs.characterSize = label.characterSize;
    if (Carried* before = item.before; Carries(before, inputs) && before->text == label.text) {
        CarryOver(*before, order);
        return;
    }
    const size_t first = list.Commands().size();
    const TextTextureCache::Texture* text = LabelTexture(label, camera, view);
    if (text)
        CopyLabel(label, *text, camera, view);
    Remember(inputs, first, text ? text->texture : nullptr, order).text = label.text;
}

const TextTextureCache::Texture* SceneRenderer::LabelTexture(const TextMesh& label, const Camera& camera,
                                                             const View& view)
{
    // Made at the label's size at scale 1 and stretched by the object's scale, so a scale tween
    // (a block popping) does not make the texture again every frame.
    int pixelSize = static_cast<int>(std::lround(label.characterSize * camera.PixelsPerUnit() * view.pixelScale));
    Vector3 scale = label.transform().lossyScale();
    if (pixelSize < 1 || scale.x == 0 || scale.y == 0)
        return nullptr;
    TextTextureCache::Key key{label.text, pixelSize, FontLibrary::FaceFor(label.text, true), 0,
                              TextTextureCache::Align::Center};
    return texts.Get(label, key);
}

void SceneRenderer::CopyLabel(const TextMesh& label, const TextTextureCache::Texture& text, const Camera& camera,
                              const View& view)
{
    const Vector3 scale = label.transform().lossyScale();
    float toTarget = view.scale / view.pixelScale;
    float w = static_cast<float>(text.width) * std::abs(scale.x) * toTarget;
    float h = static_cast<float>(text.height) * std::abs(scale.y) * toTarget;
    Vector2 centre = camera.WorldToScreenPoint(label.transform().position());
    SDL_FRect target{centre.x * view.scale - w / 2, (view.screenHeight - centre.y) * view.scale - h / 2, w, h};
    Tint(label.color);
    Copy(text.texture, nullptr, &target);
}

void SceneRenderer::DrawUI(Scene& scene, const View& view)
{
    struct UiItem {
        CreationOrder made;
        const RectTransform* rect;
        const UIImage* image;
        const UIText* text;
    };
    std::vector<UiItem> items;
    auto add = [&items](const Component& c, const UIImage* image, const UIText* text) {
        if (!c.enabled || !c.gameObject().activeInHierarchy())
            return;
        if (auto* rect = c.gameObject().GetComponent<RectTransform>())
            items.push_back({CreationOrder::Of(c), rect, image, text});
    };
    for (const UIImage* image : scene.AllOfExactly<UIImage>())
        add(*image, image, nullptr);
    for (const UIText* text : scene.AllOfExactly<UIText>())
        add(*text, nullptr, text);
    std::sort(items.begin(), items.end(), [](const UiItem& a, const UiItem& b) { return a.made < b.made; });
    for (const UiItem& item : items) {
        if (item.image)
            DrawImage(*item.image, *item.rect, view);
        else
            DrawText(*item.text, *item.rect, view);
    }
}

void SceneRenderer::DrawImage(const UIImage& image, const RectTransform& rect, const View& view)
{
    DrawnBy(&image);
    Rect screen = rect.ScreenRect();
    if (screen.width <= 0 || screen.height <= 0)
        return;
    Color color = image.color;
    if (auto* button = image.gameObject().GetComponent<UIButton>(); button && button->pressed)
        color = {color.r * PressedShade, color.g * PressedShade, color.b * PressedShade, color.a};
    // Whether there is a picture to draw, not its own texture: an image drawn from a scaled copy of it does not
    // keep its picture at its own size too.
    const bool pictured = sprites.Has(image.sprite);
    SDL_Color vertexColor = ToSdl(color);
    // A point of the image's rectangle, u rightwards and v upwards from its lower-left corner, as a vertex.
    auto vertex = [&](float u, float v) {
        return SDL_Vertex{{(screen.x + u * screen.width) * view.scale,
                           (view.screenHeight - screen.y - v * screen.height) * view.scale},
                          vertexColor,
                          {u, 1 - v}};
    };

    // Filled shapes are drawn as triangles, tinted through their vertices.
    if (pictured && image.fillMethod != UIImage::FillMethod::None)
        TintSprite(Color::White(), false);
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    switch (image.fillMethod) {
    case UIImage::FillMethod::None: {
        SDL_FRect target{screen.x * view.scale, (view.screenHeight - screen.y - screen.height) * view.scale,
                         screen.width * view.scale, screen.height * view.scale};
        if (const std::optional<uint32_t> plain = pictured ? PlainColour(*image.sprite) : std::nullopt) {
            FillPlain(*plain, color, target);
        } else if (pictured) {
            Color tint = color;
            SDL_Texture* texture = SizedFor(image.sprite, target, tint);
            TintSprite(tint, sprites.IsOpaque(image.sprite));
            Copy(texture, nullptr, &target);
        } else {
            pen.drawColor = vertexColor;
            Fill(&target);
        }
        return;
    }
    case UIImage::FillMethod::Horizontal: {
        // Filled from the left edge: the left part of the picture, uncut by scaling. (Drawn as a copy: some
        // backends turn a rectangle of triangles into a copy of the wrong part of the texture.)
        if (fill <= 0)
            return;
        SDL_FRect part{screen.x * view.scale, (view.screenHeight - screen.y - screen.height) * view.scale,
                       screen.width * fill * view.scale, screen.height * view.scale};
        if (!pictured) {
            pen.drawColor = vertexColor;
            Fill(&part);
            return;
        }
        SDL_FRect whole{part.x, part.y, screen.width * view.scale, part.h};
        Color tint = color;
        SDL_Texture* texture = SizedFor(image.sprite, whole, tint);
        part.x = whole.x;
        part.y = whole.y;
        part.h = whole.h;
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        if (sprites.Prescales())
            part.w = std::round(static_cast<float>(width) * fill);
        SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * fill))), height};
        TintSprite(tint, sprites.IsOpaque(image.sprite));
        Copy(texture, &source, &part);
        return;
    }
    case UIImage::FillMethod::Radial360: {
        // Clockwise from the top, a fan from the centre to the rectangle's edge; angles are taken on the
        // image (a square of side 1), so a quarter fill is exactly the top-right quarter of any rectangle.
        if (fill <= 0)
            return;
        SDL_Texture* texture = nullptr;
        if (pictured && sprites.Prescales())
            texture = sprites.GetSized(image.sprite, static_cast<int>(std::lround(screen.width * view.scale)),
                                       static_cast<int>(std::lround(screen.height * view.scale)));
        else if (pictured)
            texture = sprites.Get(image.sprite);
        float end = fill * 360.0f;
        std::vector<float> angles;
        for (float a = 0; a < end; a += 45.0f)
            angles.push_back(a);
        angles.push_back(end);
        std::vector<SDL_Vertex> vertices{vertex(0.5f, 0.5f)};
        for (float degrees : angles) {
            float dx = std::sin(degrees * Pi / 180.0f);
            float dy = std::cos(degrees * Pi / 180.0f);
            float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
            vertices.push_back(vertex(0.5f + dx * reach, 0.5f + dy * reach));
        }
        std::vector<int> indices;
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
            indices.insert(indices.end(), {0, i, i + 1});
        Geometry(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        return;
    }
    }
}

void SceneRenderer::DrawText(const UIText& text, const RectTransform& rect, const View& view)
{
    DrawnBy(&text);
    // While its panel's scale changes (a panel popping open), a text is stretched from the texture it has, so it
    // is not made again every frame; once the scale holds still the text is made at that scale, so an open
    // panel's texts are sharp.
    Vector3 scale = rect.transform().lossyScale();
    const float base = static_cast<float>(text.fontSize) * view.pixelScale;
    if (text.text.empty() || base < 1 || scale.x == 0 || scale.y == 0)
        return;
    Rect screen = rect.ScreenRect();
    const float size = std::max(std::abs(scale.x), std::abs(scale.y));
    const bool settled = texts.SwapScale(text, size) == size;
    const TextTextureCache::Key* made = texts.KeyOf(text);
    float atScale = 1;
    if (settled)
        atScale = std::round(size * 100) / 100;
    else if (made && made->text == text.text)
        atScale = static_cast<float>(made->pixelSize) / base;
    int pixelSize = std::max(1, static_cast<int>(std::lround(base * atScale)));
    if (!settled && made && made->text == text.text)
        pixelSize = made->pixelSize;
    const float madeScale = static_cast<float>(pixelSize) / base;
    int wrapWidth = static_cast<int>(std::lround(std::abs(screen.width / scale.x) * view.pixelScale * madeScale));
    auto align = text.alignment == UIText::Align::Left    ? TextTextureCache::Align::Left
                 : text.alignment == UIText::Align::Right ? TextTextureCache::Align::Right
                                                          : TextTextureCache::Align::Center;
    TextTextureCache::Key key{text.text, pixelSize, FontLibrary::FaceFor(text.text), std::max(wrapWidth, 1), align};
    if (!settled && made && made->text == text.text)
        key = *made;
    const TextTextureCache::Texture* texture = texts.Get(text, key);
    if (!texture)
        return;
    float toTarget = view.scale / view.pixelScale;
    float w = static_cast<float>(texture->width) * std::abs(scale.x) / madeScale * toTarget;
    float h = static_cast<float>(texture->height) * std::abs(scale.y) / madeScale * toTarget;
    float left = screen.x * view.scale;
    float right = (screen.x + screen.width) * view.scale;
    float x = align == TextTextureCache::Align::Left    ? left
              : align == TextTextureCache::Align::Right ? right - w
                                                        : (left + right - w) / 2;
    float middle = (view.screenHeight - screen.y - screen.height / 2) * view.scale;
    SDL_FRect target{x, middle - h / 2, w, h};
    if (std::abs(w - static_cast<float>(texture->width)) < 0.5f && std::abs(h - static_cast<float>(texture->height)) < 0.5f)
        target = {std::round(target.x), std::round(target.y), static_cast<float>(texture->width),
                  static_cast<float>(texture->height)};
    Tint(text.color);
    Copy(texture->texture, nullptr, &target);
}

} // namespace engine
