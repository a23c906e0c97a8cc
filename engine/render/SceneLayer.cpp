/*
 * Draws a scene through the scene renderer, either straight onto the target or into a canvas
 * texture that outlives the frame. Reset events and a remade canvas raise a shared flag that
 * forces the next draw to be whole, and drawing clears it. In canvas mode an unchanged frame
 * leaves the target untouched until ShowOnTarget is called, which copies the canvas at most once
 * per drawn frame.
 */
#include "engine/render/SceneLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace engine {

SceneLayer::SceneLayer(SDL_Renderer* renderer, bool keptCanvas, SDL_Surface* pixels)
    : target(renderer), sceneRenderer(renderer, pixels), useCanvas(keptCanvas)
{
}

// The renderer must still exist here: SDL_DestroyRenderer frees its textures too, the canvas among
// them.
SceneLayer::~SceneLayer()
{
    if (canvas)
        SDL_DestroyTexture(canvas);
}

bool SceneLayer::ProcessEvent(const SDL_Event& event)
{
    // Some drivers lose what render targets held, and some every texture with the device (SDL keeps the
    // textures, emptied, for their owner to destroy).
    if (event.type == SDL_RENDER_DEVICE_RESET)
        ForgetTextures();
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
        whole = true;
    return false;
}

void SceneLayer::ForgetTextures()
{
    if (canvas)
        SDL_DestroyTexture(canvas);
    // Null makes Canvas() create a new one and keeps the destructor from freeing this one twice.
    canvas = nullptr;
    sceneRenderer.ForgetTextures();
}

void SceneLayer::Draw(Scene& scene, const std::function<void()>& guiPass)
{
    const Camera* camera = Camera::FirstActiveIn(scene);
    const Color background = camera ? camera->backgroundColor
                                    : Color::Hex(static_cast<uint32_t>(Backdrop.r) << 16 |
                                                 static_cast<uint32_t>(Backdrop.g) << 8 | Backdrop.b);
    if (useCanvas)
        DrawOnCanvas(scene, background);
    else
        changed = sceneRenderer.DrawChanges(scene, background, std::exchange(whole, false));
    // The canvas is no longer the render target by now, so the GUI never ends up in the kept
    // picture.
    guiPass();
}

void SceneLayer::DrawOnCanvas(Scene& scene, Color background)
{
    // Comes before whole is read below, since a remade canvas sets it.
    SDL_Texture* picture = Canvas();
    if (!picture || SDL_SetRenderTarget(target, picture) != 0) {
        // A forced whole draw always reports a change, so the signatures from before and after it
        // are compared instead.
        const uint64_t last = sceneRenderer.FrameSignature();
        sceneRenderer.DrawChanges(scene, background, true);
        changed = std::exchange(whole, false) || sceneRenderer.FrameSignature() != last;
        // Drawn whole onto the target itself.
        shown = true;
        return;
    }
    changed = sceneRenderer.DrawChanges(scene, background, std::exchange(whole, false));
    SDL_SetRenderTarget(target, nullptr);
    shown = false;
    if (changed)
        ShowOnTarget();
}

void SceneLayer::ShowOnTarget()
{
    // A second copy in the same frame would wipe out what was drawn over the first.
    if (!useCanvas || !canvas || shown)
        return;
    shown = true;
    // The bars beside a letterboxed canvas, in the colour the scene wants around its screen.
    const Color around = Screen::surroundColor();
    const auto channel = [](float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    SDL_SetRenderDrawColor(target, channel(around.r), channel(around.g), channel(around.b), 0xff);
    SDL_RenderClear(target);
    int w = 0;
    int h = 0;
    SDL_RenderGetLogicalSize(target, &w, &h);
    const SDL_Rect all{0, 0, w, h};
    SDL_RenderCopy(target, canvas, nullptr, w > 0 ? &all : nullptr);
}

SDL_Texture* SceneLayer::Canvas()
{
    // The logical canvas as it lands in output pixels (a HiDPI window has more of them).
    SDL_Rect viewport;
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetViewport(target, &viewport);
    SDL_RenderGetScale(target, &scaleX, &scaleY);
    // A viewport 400 wide at scale 2 gives a canvas 800 pixels wide.
    const int w = static_cast<int>(std::floor(static_cast<float>(viewport.w) * scaleX));
    const int h = static_cast<int>(std::floor(static_cast<float>(viewport.h) * scaleY));
    int madeW = 0;
    int madeH = 0;
    if (canvas && SDL_QueryTexture(canvas, nullptr, nullptr, &madeW, &madeH) == 0 && madeW == w && madeH == h)
        return canvas;
    if (canvas)
        SDL_DestroyTexture(canvas);
    canvas = w > 0 && h > 0 ? SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
                            : nullptr;
    if (canvas)
        SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    // A new texture's contents are undefined. Without a canvas, this makes the fallback frame
    // count as changed.
    whole = true;
    return canvas;
}

} // namespace engine
