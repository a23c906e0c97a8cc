#pragma once

#include <cstdint>

#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlLayer.h"

namespace engine {

// The world and the UI canvas of the scene, over the main camera's background colour.
class SceneLayer : public SdlLayer {
public:
    explicit SceneLayer(SDL_Renderer* renderer);

    void Draw(Scene& scene, const std::function<void()>& guiPass) override;
    bool FrameChanged() const override { return changed; }
    bool WouldLookTheSame(Scene& scene) override;
    void KeepLastFrame() override { changed = false; }

    const SceneRenderer& Renderer() const { return sceneRenderer; }

private:
    // Clears to the camera's colour; returns it as 0xAARRGGBB, 0 when there is no camera.
    uint32_t ClearToCameraBackground(Scene& scene);

    SDL_Renderer* target;
    SceneRenderer sceneRenderer;
    uint64_t lastSignature = 0;
    bool changed = true;
};

} // namespace engine
