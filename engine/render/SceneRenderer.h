#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "engine/render/BackLayer.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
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
    // Draws on target, which must outlive this renderer; pixels are the target's when it is a picture in memory
    // (null otherwise).
    explicit SceneRenderer(SDL_Renderer* target, SDL_Surface* pixels = nullptr);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    // Draws the world, then the UI; it neither clears nor presents.
    void Draw(Scene& scene);
    // Draws a frame cleared to background on a target that still holds the last frame drawn there this way: only
    // the rectangles whose pixels change, unless whole is set or the target changed. Whether anything changed.
    bool DrawChanges(Scene& scene, Color background, bool whole);
    // How many text textures have been made so far (a text that stays the same is made once).
    int TextTexturesMade() const { return texts.TexturesMade(); }
    // A digest of everything the last frame drew (what, where, how tinted); equal digests mean the frames look
    // the same.
    uint64_t FrameSignature() const { return list.Signature(); }
    // Forgets every texture it drew with, which the renderer has lost with its device, and the calls that drew
    // them: the next frame makes them again and is drawn whole.
    void ForgetTextures();

private:
    // Target units per screen pixel, output pixels per screen pixel (more than the first when the target is
    // scaled up to a large or HiDPI window: texts are made at that size so they stay sharp), and the screen's
    // height for turning y-up into y-down.
    struct View {
        float scale = 1;
        float pixelScale = 1;
        float screenHeight = 0;
    };

    // Draws this frame's calls within the rectangles that changed, over the back layer's picture where it holds
    // the first calls; all of them when they cover more than half the target.
    bool DrawChanged();
    // The target's pixels in memory, to blend into straight: those drawn on only while it is the renderer's own, in
    // its own pixels; null otherwise.
    SDL_Surface* Direct() const;
    // Reads the target's size into pixels and view; false when it has none.
    bool Begin(View& view);
    // Records the world, then the UI.
    void Walk(Scene& scene, const View& view);
    // The calls that follow are made for owner (a component), counted from 0.
    void DrawnBy(const void* drawer)
    {
        owner = drawer;
        calls = 0;
    }
    // The frame's drawing calls, recorded in order, each in the pen's state.
    void Record(DrawCommand command);
    // The next texture is drawn tinted by c, in its own blend mode.
    void Tint(Color c);
    // The next sprite's texture is drawn tinted by c, copied over the target where the sprite and the tint are both
    // fully opaque (the same pixels as blending them, at a fraction of the cost on a software target), blended
    // elsewhere.
    void TintSprite(Color c, bool opaque);
    // The next rectangles and triangles are drawn in colour, blended so.
    void DrawIn(SDL_Color colour, SDL_BlendMode blend);
    // A copy of the texture's source part (all of it for none) onto target; given a flip, a mirrored copy (the
    // renderer's own way of drawing those, even unmirrored).
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target,
              std::optional<SDL_RendererFlip> flip = std::nullopt);
    void Fill(const SDL_FRect* rect);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count, const int* indices, int indexCount);

    void DrawWorld(Scene& scene, const View& view);
    void DrawSprite(const SpriteRenderer& sprite, const Camera& camera, const View& view);
    // The sprite's texture for drawing at target, which it may move onto whole pixels. An opaque sprite's tint
    // may be made part of the texture; tint is then white, for drawing it untinted.
    SDL_Texture* SizedFor(const SpritePtr& sprite, SDL_FRect& target, Color& tint);
    // Fills target with a plain sprite's one colour (0xAARRGGBB) times tint: the pixels of copying its picture.
    void FillPlain(uint32_t colour, Color tint, SDL_FRect target);
    void DrawVisiblePart(SDL_Texture* texture, const Sprite& sprite, const SDL_FRect& target, const SDL_FRect& screen,
                         int flip, Color tint, bool opaque);
    void DrawLabel(const TextMesh& label, const Camera& camera, const View& view);
    void DrawUI(Scene& scene, const View& view);
    void DrawImage(const UIImage& image, const RectTransform& rect, const View& view);
    void DrawText(const UIText& text, const RectTransform& rect, const View& view);

    SDL_Renderer* renderer;
    SDL_Surface* memory;
    bool logicalSize = false;
    // The target's pixels, and the render target the last frame was drawn into (null: the renderer's own).
    SDL_Rect pixels{};
    const SDL_Texture* drawnOn = nullptr;
    // This frame's calls and the last frame's, with who is making calls now.
    DrawList list;
    DrawList drawn;
    BackLayer back;
    // How many of this frame's calls draw the world, before the interface.
    size_t worldCalls = 0;
    const void* owner = nullptr;
    int calls = 0;
    bool firstFrame = true;
    // What the renderer and the next texture drawn would be set to: kept here and recorded with each call, so that
    // recording asks the library nothing. A texture's blend mode left unset is the texture's own.
    struct Pen {
        SDL_Color textureMod{255, 255, 255, 255};
        std::optional<SDL_BlendMode> textureBlend;
        SDL_Color drawColor{0, 0, 0, 255};
        SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
    };
    Pen pen;
    FontLibrary fonts;
    SpriteTextureCache sprites;
    TextTextureCache texts;
};

} // namespace engine
