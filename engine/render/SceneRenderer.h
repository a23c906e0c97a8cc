#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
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
    // What the world is seen through: while it stays the same, a world item that stays the same draws the same.
    struct Viewpoint {
        const Camera* camera = nullptr;
        Vector3 position;
        float size = 0;
        float screenWidth = 0;
        float screenHeight = 0;
        float scale = 0;
        float pixelScale = 0;
        bool logicalSize = false;

        friend bool operator==(const Viewpoint&, const Viewpoint&) = default;
    };
    // What the pen is set to: kept here and recorded with each call, so that recording asks the library nothing.
    // A texture's blend mode left unset is the texture's own.
    struct Pen {
        SDL_Color textureMod{255, 255, 255, 255};
        std::optional<SDL_BlendMode> textureBlend;
        SDL_Color drawColor{0, 0, 0, 255};
        SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
    };
    // All that a world item's calls are worked out from, besides its texture and the viewpoint.
    struct Inputs {
        const Sprite* sprite = nullptr;
        uint64_t version = 0;
        Vector3 position;
        Vector3 scale;
        Color color;
        float characterSize = 0;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    // The size a sprite's texture was asked for (SpriteTextureCache::GetSized), and what came back.
    struct Asked {
        int width = 0;
        int height = 0;
        uint32_t tint = 0;
        SDL_Texture* texture = nullptr;
    };
    // A world item's calls of the frame before, and what they were worked out from. When all of it is the same
    // this frame, and so is the texture (the same picture), the calls are taken over as they were: most of
    // the world stands still from one frame to the next, and working its calls out again is most of a frame's
    // cost. The item's place in the drawing order is kept too, which is most often the same.
    struct Carried {
        uint64_t frame = 0;
        size_t first = 0;
        size_t count = 0;
        size_t order = 0;
        Inputs inputs;
        // The texture drawn and the stamp of its pixels; for a sprite, the size it was asked for (none when its
        // calls are not drawn from one such texture: a plain colour, or none at all).
        SDL_Texture* texture = nullptr;
        uintptr_t stamp = 0;
        std::optional<Asked> asked;
        // A sprite's picture; a label's text.
        std::weak_ptr<const Sprite> picture;
        std::string text;
        // False for a call cut to the screen's visible part (a backdrop), always worked out again.
        bool carriable = true;
        Pen pen;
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
    struct WorldItem;
    // Sorts the world's items into drawing order, finding those whose calls of the frame before may be carried.
    void InDrawingOrder(std::vector<WorldItem>& items);
    // Whether the last frame's calls may be carried over into this one: the frame just before, drawn through
    // the same viewpoint.
    bool CanCarry(const Camera& camera, const View& view);
    // Whether the current owner's calls of the frame before (null: none kept) were worked out from the same inputs.
    bool Carries(const Carried* before, const Inputs& inputs) const;
    // Whether the sprite is the one the carried calls drew.
    static bool SamePicture(const Carried& carried, const SpritePtr& sprite);
    // Whether the texture drawn now is the picture the carried calls drew.
    static bool SameTexture(const Carried& carried, SDL_Texture* texture);
    // Records the carried calls again, leaving the pen as they left it; order is the drawer's place this frame.
    void CarryOver(Carried& carried, size_t order);
    // Keeps what the current owner's calls from first on were worked out from.
    Carried& Remember(const Inputs& inputs, size_t first, SDL_Texture* texture, size_t order);
    // Forgets what drawers no longer drawn left behind, once they are many.
    void ForgetGone(size_t drawers);
    // The calls that follow are made for owner (a component), counted from 0.
    void DrawnBy(const void* drawer)
    {
        owner = drawer;
        calls = 0;
    }
    // The frame's drawing calls, recorded in order, each in the pen's state.
    void Record(DrawCommand command, DrawList::Shape shape = {});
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
    // Draws a world item, order its place in the drawing order.
    void DrawSprite(const WorldItem& item, const Camera& camera, const View& view, size_t order);
    void RecordSprite(const SpriteRenderer& sprite, const Camera& camera, const View& view);
    // The sprite's texture for drawing at target, which it may move onto whole pixels. An opaque sprite's tint
    // may be made part of the texture; tint is then white, for drawing it untinted.
    SDL_Texture* SizedFor(const SpritePtr& sprite, SDL_FRect& target, Color& tint);
    // Fills target with a plain sprite's one colour (0xAARRGGBB) times tint: the pixels of copying its picture.
    void FillPlain(uint32_t colour, Color tint, SDL_FRect target);
    void DrawVisiblePart(SDL_Texture* texture, const Sprite& sprite, const SDL_FRect& target, const SDL_FRect& screen,
                         int flip, Color tint, bool opaque);
    void DrawLabel(const WorldItem& item, const Camera& camera, const View& view, size_t order);
    // The label's text texture; null when it shows nothing.
    const TextTextureCache::Texture* LabelTexture(const TextMesh& label, const Camera& camera, const View& view);
    void CopyLabel(const TextMesh& label, const TextTextureCache::Texture& text, const Camera& camera,
                   const View& view);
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
    // What the renderer and the next texture drawn would be set to.
    Pen pen;
    // Frames drawn so far.
    uint64_t frames = 0;
    // The frames whose whole calls list and drawn hold (0: none).
    uint64_t listFrame = 0;
    uint64_t drawnFrame = 0;
    // The viewpoint of the last frame, and whether this one carries calls over from it.
    Viewpoint seenFrom;
    bool carrying = false;
    // Each world item's calls of the frame before, by its drawer.
    std::unordered_map<const void*, Carried> carried;
    // What the sprite being recorded asked of its texture, and whether it was cut to the screen.
    std::optional<Asked> asked;
    bool cut = false;
    FontLibrary fonts;
    SpriteTextureCache sprites;
    TextTextureCache texts;
};

} // namespace engine
