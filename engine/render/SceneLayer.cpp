#include "engine/render/SceneLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

SceneLayer::SceneLayer(SDL_Renderer* renderer) : target(renderer), sceneRenderer(renderer) {}

uint32_t SceneLayer::ClearToCameraBackground(Scene& scene)
{
    const Camera* camera = scene.FindActive<Camera>();
    if (!camera)
        return 0;
    Color c = camera->backgroundColor;
    SDL_SetRenderDrawColor(target, Channel(c.r), Channel(c.g), Channel(c.b), 255);
    SDL_RenderClear(target);
    return 0xFF000000u | static_cast<uint32_t>(Channel(c.r)) << 16 | static_cast<uint32_t>(Channel(c.g)) << 8 |
           Channel(c.b);
}

bool SceneLayer::WouldLookTheSame(Scene& scene)
{
    const Camera* camera = scene.FindActive<Camera>();
    uint32_t background = 0;
    if (camera) {
        Color c = camera->backgroundColor;
        background = 0xFF000000u | static_cast<uint32_t>(Channel(c.r)) << 16 |
                     static_cast<uint32_t>(Channel(c.g)) << 8 | Channel(c.b);
    }
    return (sceneRenderer.Measure(scene) ^ background) == lastSignature;
}

void SceneLayer::Draw(Scene& scene, const std::function<void()>& guiPass)
{
    uint32_t background = ClearToCameraBackground(scene);
    sceneRenderer.Draw(scene);
    uint64_t signature = sceneRenderer.FrameSignature() ^ background;
    changed = signature != lastSignature;
    lastSignature = signature;
    guiPass();
}

} // namespace engine
