#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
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

void Tint(SDL_Texture* texture, Color c)
{
    SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(texture, Channel(c.a));
}

// A sprite's texture tinted by c, copied over the target where the sprite and the tint are both fully opaque
// (the same pixels as blending them, at a fraction of the cost on a software target), blended elsewhere.
void TintSprite(SDL_Texture* texture, Color c, bool opaque)
{
    Tint(texture, c);
    SDL_SetTextureBlendMode(texture, opaque && Channel(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// A world item in drawing order: further first, then lower sorting order, then older.
struct WorldItem {
    float z;
    int sortingOrder;
    const SpriteRenderer* sprite;
    const TextMesh* label;
};

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* target) : renderer(target), sprites(target), texts(target, fonts) {}

SceneRenderer::~SceneRenderer()
{
    if (backdrop.texture)
        SDL_DestroyTexture(backdrop.texture);
}

void SceneRenderer::Draw(Scene& scene)
{
    signature = 0xcbf29ce484222325ull;
    int width = 0;
    int height = 0;
    float renderScale = 1;
    float unusedScale = 1;
    SDL_RenderGetLogicalSize(renderer, &width, &height);
    logicalSize = width > 0;
    if (width > 0)
        SDL_RenderGetScale(renderer, &renderScale, &unusedScale);
    else if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0)
        return;
    float scale = static_cast<float>(width) / Screen::width();
    View view{scale, scale * std::max(renderScale, 0.01f), Screen::height()};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    DrawWorld(scene, view);
    DrawUI(scene, view);
    texts.DropDead();
    sprites.DropDead();
}

uint64_t SceneRenderer::Measure(Scene& scene)
{
    dry = true;
    Draw(scene);
    dry = false;
    return signature;
}

void SceneRenderer::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target)
{
    if (!dry)
        SDL_RenderCopyF(renderer, texture, source, target);
}

void SceneRenderer::CopyEx(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target, double angle,
                           const SDL_FPoint* centre, SDL_RendererFlip flip)
{
    if (!dry)
        SDL_RenderCopyExF(renderer, texture, source, target, angle, centre, flip);
}

void SceneRenderer::Fill(const SDL_FRect* rect)
{
    if (!dry)
        SDL_RenderFillRectF(renderer, rect);
}

void SceneRenderer::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices,
                             int indexCount)
{
    if (!dry)
        SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
}

void SceneRenderer::Sign(const void* what, const SDL_FRect& where, Color tint, float extra)
{
    // FNV-1a over the item's identity, rectangle and tint.
    auto mix = [this](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            signature ^= bytes[i];
            signature *= 0x100000001b3ull;
        }
    };
    mix(&what, sizeof what);
    mix(&where, sizeof where);
    mix(&tint, sizeof tint);
    mix(&extra, sizeof extra);
}

void SceneRenderer::DrawWorld(Scene& scene, const View& view)
{
    Camera* camera = scene.FindActive<Camera>();
    if (!camera)
        return;
    std::vector<WorldItem> items;
    for (GameObject* object : scene.Objects()) {
        if (!object->activeInHierarchy())
            continue;
        float z = object->transform().position().z;
        for (const auto& component : object->Components()) {
            if (!component->enabled)
                continue;
            if (auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get()); sprite && sprite->sprite)
                items.push_back({z, sprite->sortingOrder, sprite, nullptr});
            else if (auto* label = dynamic_cast<const TextMesh*>(component.get()); label && !label->text.empty())
                items.push_back({z, label->sortingOrder, nullptr, label});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.z != b.z ? a.z > b.z : a.sortingOrder < b.sortingOrder;
    });
    for (const WorldItem& item : items) {
        if (item.sprite)
            DrawSprite(*item.sprite, *camera, view);
        else
            DrawLabel(*item.label, *camera, view);
    }
}

void SceneRenderer::DrawSprite(const SpriteRenderer& spriteRenderer, const Camera& camera, const View& view)
{
    const Sprite& sprite = *spriteRenderer.sprite;
    SDL_Texture* texture = sprites.Get(spriteRenderer.sprite);
    if (!texture || sprite.PixelsPerUnit() <= 0)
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
    Sign(texture, target, spriteRenderer.color, static_cast<float>(sprite.version) + static_cast<float>(flip) * 0.5f);
    if (target.w > 2 * screen.w || target.h > 2 * screen.h) {
        DrawVisiblePart(texture, sprite, target, screen, flip, spriteRenderer.color,
                        sprites.IsOpaque(spriteRenderer.sprite));
        return;
    }
    Color tint = spriteRenderer.color;
    texture = SizedFor(spriteRenderer.sprite, target, tint);
    TintSprite(texture, tint, sprites.IsOpaque(spriteRenderer.sprite));
    if (flip == 0)
        Copy(texture, nullptr, &target);
    else
        CopyEx(texture, nullptr, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

SDL_Texture* SceneRenderer::SizedFor(const SpritePtr& sprite, SDL_FRect& target, Color& tint)
{
    if (!sprites.Prescales())
        return sprites.Get(sprite);
    // On whole pixels, at a size the picture has been scaled to once.
    SDL_FRect snapped{std::round(target.x), std::round(target.y), std::round(target.w), std::round(target.h)};
    target = snapped;
    uint32_t baked = SpriteTextureCache::White;
    if (sprites.Get(sprite) && sprites.IsOpaque(sprite) && Channel(tint.a) == 255) {
        baked = static_cast<uint32_t>(Channel(tint.r)) << 16 | static_cast<uint32_t>(Channel(tint.g)) << 8 |
                Channel(tint.b);
        tint = Color::White();
    }
    return sprites.GetSized(sprite, static_cast<int>(snapped.w), static_cast<int>(snapped.h), baked);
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
    // Plain names, not structured bindings: the lambda below captures them (the web edition's clang 14
    // refuses captured bindings).
    const auto [columnsFrom, columnsTo] = span(screen.x, screen.x + screen.w, target.x, texelW, columns);
    const auto [rowsFrom, rowsTo] = span(screen.y, screen.y + screen.h, target.y, texelH, rows);
    const int i0 = columnsFrom, i1 = columnsTo, j0 = rowsFrom, j1 = rowsTo;
    const bool flipX = flip & SDL_FLIP_HORIZONTAL;
    const bool flipY = flip & SDL_FLIP_VERTICAL;
    TintSprite(texture, tint, opaque);
    if ((i1 - i0) * (j1 - j0) > 64) {
        // Small texels: the visible block of them overshoots the screen by less than one texel.
        SDL_Rect source{flipX ? columns - i1 : i0, flipY ? rows - j1 : j0, i1 - i0, j1 - j0};
        SDL_FRect part{target.x + static_cast<float>(i0) * texelW, target.y + static_cast<float>(j0) * texelH,
                       static_cast<float>(i1 - i0) * texelW, static_cast<float>(j1 - j0) * texelH};
        CopyEx(texture, &source, &part, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Texels larger than the screen's share: each visible one is a rectangle of its colour, cut to the screen.
    auto fillTexels = [&] {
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
            SDL_SetRenderDrawBlendMode(renderer, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, fill.a);
            Fill(&shown);
        }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    };
    // Opaque texels cover the screen alike every frame: kept as one picture, keyed by what they show and where.
    const bool covers = target.x <= screen.x && target.y <= screen.y && target.x + target.w >= screen.x + screen.w &&
                        target.y + target.h >= screen.y + screen.h;
    if (opaque && covers && Channel(tint.a) == 255) {
        uint64_t key = 0xcbf29ce484222325ull;
        auto mix = [&key](const void* data, size_t size) {
            for (size_t k = 0; k < size; ++k) {
                key ^= static_cast<const unsigned char*>(data)[k];
                key *= 0x100000001b3ull;
            }
        };
        mix(&texture, sizeof texture);
        mix(&sprite.version, sizeof sprite.version);
        mix(&target, sizeof target);
        mix(&screen, sizeof screen);
        mix(&flip, sizeof flip);
        mix(&tint, sizeof tint);
        if (DrawKeptBackdrop(key, screen, fillTexels))
            return;
    }
    fillTexels();
}

bool SceneRenderer::DrawKeptBackdrop(uint64_t key, const SDL_FRect& screen, const std::function<void()>& fill)
{
    // Only on a software target drawn in its own pixels, where the picture is the screen pixel for pixel.
    if (!sprites.Prescales() || logicalSize || SDL_GetRenderTarget(renderer))
        return false;
    if (dry)
        return true;
    const int w = static_cast<int>(screen.w);
    const int h = static_cast<int>(screen.h);
    if (w <= 0 || h <= 0 || screen.x != 0 || screen.y != 0 || static_cast<float>(w) != screen.w ||
        static_cast<float>(h) != screen.h)
        return false;
    int madeW = 0;
    int madeH = 0;
    if (backdrop.texture && (SDL_QueryTexture(backdrop.texture, nullptr, nullptr, &madeW, &madeH) != 0 ||
                             madeW != w || madeH != h)) {
        SDL_DestroyTexture(backdrop.texture);
        backdrop = {};
    }
    if (!backdrop.texture) {
        backdrop.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!backdrop.texture)
            return false;
        SDL_SetTextureBlendMode(backdrop.texture, SDL_BLENDMODE_NONE);
        backdrop.key = ~key;
    }
    if (backdrop.key != key) {
        if (SDL_SetRenderTarget(renderer, backdrop.texture) != 0)
            return false;
        fill();
        SDL_SetRenderTarget(renderer, nullptr);
        backdrop.key = key;
    }
    Copy(backdrop.texture, nullptr, &screen);
    return true;
}

void SceneRenderer::DrawLabel(const TextMesh& label, const Camera& camera, const View& view)
{
    // Made at the label's size at scale 1 and stretched by the object's scale, so a scale tween
    // (a block popping) does not make the texture again every frame.
    int pixelSize = static_cast<int>(std::lround(label.characterSize * camera.PixelsPerUnit() * view.pixelScale));
    Vector3 scale = label.transform().lossyScale();
    if (pixelSize < 1 || scale.x == 0 || scale.y == 0)
        return;
    Vector2 at = camera.WorldToScreenPoint(label.transform().position());
    Sign(&label, {at.x, at.y, scale.x, scale.y}, label.color,
         static_cast<float>(std::hash<std::string>{}(label.text) & 0xFFFFFF) + static_cast<float>(pixelSize));
    if (dry)
        return;
    TextTextureCache::Key key{label.text, pixelSize, FontLibrary::FaceFor(label.text, true), 0,
                              TextTextureCache::Align::Center};
    const TextTextureCache::Texture* text = texts.Get(label, key);
    if (!text)
        return;
    float toTarget = view.scale / view.pixelScale;
    float w = static_cast<float>(text->width) * std::abs(scale.x) * toTarget;
    float h = static_cast<float>(text->height) * std::abs(scale.y) * toTarget;
    Vector2 centre = camera.WorldToScreenPoint(label.transform().position());
    SDL_FRect target{centre.x * view.scale - w / 2, (view.screenHeight - centre.y) * view.scale - h / 2, w, h};
    Tint(text->texture, label.color);
    Copy(text->texture, nullptr, &target);
}

void SceneRenderer::DrawUI(Scene& scene, const View& view)
{
    for (GameObject* object : scene.Objects()) {
        if (!object->activeInHierarchy())
            continue;
        auto* rect = object->GetComponent<RectTransform>();
        if (!rect)
            continue;
        for (const auto& component : object->Components()) {
            if (!component->enabled)
                continue;
            if (auto* image = dynamic_cast<const UIImage*>(component.get()))
                DrawImage(*image, *rect, view);
            else if (auto* text = dynamic_cast<const UIText*>(component.get()))
                DrawText(*text, *rect, view);
        }
    }
}

void SceneRenderer::DrawImage(const UIImage& image, const RectTransform& rect, const View& view)
{
    Rect screen = rect.ScreenRect();
    if (screen.width <= 0 || screen.height <= 0)
        return;
    Color color = image.color;
    if (auto* button = image.gameObject().GetComponent<UIButton>(); button && button->pressed)
        color = {color.r * PressedShade, color.g * PressedShade, color.b * PressedShade, color.a};
    SDL_Texture* texture = sprites.Get(image.sprite);
    SDL_Color vertexColor = ToSdl(color);
    // A point of the image's rectangle, u rightwards and v upwards from its lower-left corner, as a vertex.
    auto vertex = [&](float u, float v) {
        return SDL_Vertex{{(screen.x + u * screen.width) * view.scale,
                           (view.screenHeight - screen.y - v * screen.height) * view.scale},
                          vertexColor,
                          {u, 1 - v}};
    };

    // Filled shapes are drawn as triangles, tinted through their vertices.
    if (texture && image.fillMethod != UIImage::FillMethod::None)
        TintSprite(texture, Color::White(), false);
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    Sign(texture,
         {screen.x * view.scale, (view.screenHeight - screen.y - screen.height) * view.scale, screen.width * view.scale,
          screen.height * view.scale},
         color, fill + static_cast<float>(image.fillMethod) * 2);
    switch (image.fillMethod) {
    case UIImage::FillMethod::None: {
        SDL_FRect target{screen.x * view.scale, (view.screenHeight - screen.y - screen.height) * view.scale,
                         screen.width * view.scale, screen.height * view.scale};
        if (texture) {
            Color tint = color;
            texture = SizedFor(image.sprite, target, tint);
            TintSprite(texture, tint, sprites.IsOpaque(image.sprite));
            Copy(texture, nullptr, &target);
        } else {
            SDL_SetRenderDrawColor(renderer, vertexColor.r, vertexColor.g, vertexColor.b, vertexColor.a);
            Fill(&target);
        }
        Sign(texture, target, color, image.sprite ? static_cast<float>(image.sprite->version) : 0);
        return;
    }
    case UIImage::FillMethod::Horizontal: {
        // Filled from the left edge: the left part of the picture, uncut by scaling. (Drawn as a copy: some
        // backends turn a rectangle of triangles into a copy of the wrong part of the texture.)
        if (fill <= 0)
            return;
        SDL_FRect part{screen.x * view.scale, (view.screenHeight - screen.y - screen.height) * view.scale,
                       screen.width * fill * view.scale, screen.height * view.scale};
        if (!texture) {
            SDL_SetRenderDrawColor(renderer, vertexColor.r, vertexColor.g, vertexColor.b, vertexColor.a);
            Fill(&part);
            return;
        }
        SDL_FRect whole{part.x, part.y, screen.width * view.scale, part.h};
        Color tint = color;
        texture = SizedFor(image.sprite, whole, tint);
        part.x = whole.x;
        part.y = whole.y;
        part.h = whole.h;
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        if (sprites.Prescales())
            part.w = std::round(static_cast<float>(width) * fill);
        SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * fill))), height};
        TintSprite(texture, tint, sprites.IsOpaque(image.sprite));
        Copy(texture, &source, &part);
        return;
    }
    case UIImage::FillMethod::Radial360: {
        // Clockwise from the top, a fan from the centre to the rectangle's edge; angles are taken on the
        // image (a square of side 1), so a quarter fill is exactly the top-right quarter of any rectangle.
        if (fill <= 0)
            return;
        if (texture && sprites.Prescales()) {
            texture = sprites.GetSized(image.sprite, static_cast<int>(std::lround(screen.width * view.scale)),
                                       static_cast<int>(std::lround(screen.height * view.scale)));
            TintSprite(texture, Color::White(), false);
        }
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
    // While its panel's scale changes (a panel popping open), a text is stretched from the texture it has, so it
    // is not made again every frame; once the scale holds still the text is made at that scale, so an open
    // panel's texts are sharp.
    Vector3 scale = rect.transform().lossyScale();
    const float base = static_cast<float>(text.fontSize) * view.pixelScale;
    if (text.text.empty() || base < 1 || scale.x == 0 || scale.y == 0)
        return;
    Rect screen = rect.ScreenRect();
    Sign(&text, {screen.x, screen.y, screen.width, screen.height}, text.color,
         static_cast<float>(std::hash<std::string>{}(text.text) & 0xFFFFFF) + static_cast<float>(text.fontSize));
    if (dry)
        return;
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
    Tint(texture->texture, text.color);
    Copy(texture->texture, nullptr, &target);
}

} // namespace engine
