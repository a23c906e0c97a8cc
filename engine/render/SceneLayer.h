#pragma once

#include <SDL.h>

#include "engine/platform/SdlLayer.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

// The world and the UI canvas of the scene, over the main camera's background colour (the platform's backdrop
// without a camera). Only what changed since the last frame is drawn: straight onto a target that keeps its
// pixels (an offscreen picture), or into a kept canvas picture copied whole onto one that does not (a window's
// back buffer, made anew every frame) in each frame that changed it or is shown all the same.
class SceneLayer : public SdlLayer {
public:
    // The backdrop of a scene without a camera.
    static constexpr SDL_Color Backdrop{0x1c, 0x1b, 0x26, 0xff};

    // Draws with renderer; pixels are its target's when that is a picture in memory (null otherwise).
    explicit SceneLayer(SDL_Renderer* renderer, bool keptCanvas = false, SDL_Surface* pixels = nullptr);
    ~SceneLayer() override;
    SceneLayer(const SceneLayer&) = delete;
    SceneLayer& operator=(const SceneLayer&) = delete;

    bool ProcessEvent(const SDL_Event& event) override;
    void Draw(Scene& scene, const std::function<void()>& guiPass) override;
    void ShowOnTarget() override;
    bool FrameChanged() const override { return changed; }
    void RedrawWhole() override { whole = true; }

    const SceneRenderer& Renderer() const { return sceneRenderer; }

private:
    // The canvas at the size of the target's drawn area in its own pixels, made again when that size changes;
    // null when the renderer cannot draw into pictures.
    SDL_Texture* Canvas();
    // Forgets the canvas and every texture the scene is drawn with: they are made again as the next frame needs them.
    void ForgetTextures();
    void DrawOnCanvas(Scene& scene, Color background);

    SDL_Renderer* target;
    SceneRenderer sceneRenderer;
    bool useCanvas;
    SDL_Texture* canvas = nullptr;
    bool whole = true;
    bool changed = true;
    // The canvas has been copied onto the target this frame.
    bool shown = false;
};

} // namespace engine
