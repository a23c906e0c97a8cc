#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "engine/render/Color.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteTextureCache.h"
#include "engine/render/TextTextureCache.h"

namespace engine {

class Camera;
class RectTransform;
class Scene;
class SpriteRenderer;
class TextMesh;
class UIImage;
class UIText;

// Draws a scene on an SDL renderer: the world through the main camera, then the UI canvas over it.
//
// World: sprites and 3D text labels of active objects, the furthest (largest z) first, then by sortingOrder,
// then in creation order. A sprite is centred on its object and is its pixels / pixelsPerUnit times the
// object's world scale. UI: images and texts of active objects with a RectTransform, in object creation order
// (later on top). The 720-wide screen is scaled to the target's width (its logical size, if one is set).
class SceneRenderer {
public:
    // Draws on target, which must outlive this renderer.
    explicit SceneRenderer(SDL_Renderer* target);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Draws the world, then the UI; it neither clears nor presents.
    void Draw(Scene& scene);
    // How many text textures have been made so far (a text that stays the same is made once).
    int TextTexturesMade() const { return texts.TexturesMade(); }
    // Goes through the drawing without touching the target and returns the signature the frame would have.
    uint64_t Measure(Scene& scene);
    // A digest of everything the last Draw put on the target (what, where, how tinted); equal digests
    // mean the frames look the same.
    uint64_t FrameSignature() const { return signature; }

private:
    // Target units per screen pixel, output pixels per screen pixel (more than the first when the target is
    // scaled up to a large or HiDPI window: texts are made at that size so they stay sharp), and the screen's
    // height for turning y-up into y-down.
    struct View {
        float scale = 1;
        float pixelScale = 1;
        float screenHeight = 0;
    };

    // The target's drawing calls; they only sign while measuring.
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target);
    void CopyEx(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target, double angle,
                const SDL_FPoint* centre, SDL_RendererFlip flip);
    void Fill(const SDL_FRect* rect);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
    // Folds a drawn item into the frame's signature.
    void Sign(const void* what, const SDL_FRect& where, Color tint, float extra = 0);

    void DrawWorld(Scene& scene, const View& view);
    void DrawSprite(const SpriteRenderer& sprite, const Camera& camera, const View& view);
    // The sprite's texture for drawing at target, which it may move onto whole pixels. An opaque sprite's tint
    // may be made part of the texture; tint is then white, for drawing it untinted.
    SDL_Texture* SizedFor(const SpritePtr& sprite, SDL_FRect& target, Color& tint);
    void DrawVisiblePart(SDL_Texture* texture, const Sprite& sprite, const SDL_FRect& target, const SDL_FRect& screen,
                         int flip, Color tint, bool opaque);
    void DrawLabel(const TextMesh& label, const Camera& camera, const View& view);
    void DrawUI(Scene& scene, const View& view);
    void DrawImage(const UIImage& image, const RectTransform& rect, const View& view);
    void DrawText(const UIText& text, const RectTransform& rect, const View& view);

    // The texel rectangles of a backdrop last drawn, kept as one picture of the screen while what they show stays.
    struct Backdrop {
        SDL_Texture* texture = nullptr;
        uint64_t key = 0;
    };
    // Draws the rectangles through fill on a picture of the screen (made again when key changes) and copies it:
    // one copy costs a software target less than large fills. False where that cannot be done.
    bool DrawKeptBackdrop(uint64_t key, const SDL_FRect& screen, const std::function<void()>& fill);

    SDL_Renderer* renderer;
    Backdrop backdrop;
    bool logicalSize = false;
    FontLibrary fonts;
    SpriteTextureCache sprites;
    TextTextureCache texts;
    uint64_t signature = 0;
    bool dry = false;
};

} // namespace engine
