#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <utility>

#include "engine/render/GuiLayer.h"
#include "engine/render/SceneLayer.h"

namespace engine {

namespace {
SdlPlatform::LayerFactory& SceneFactory()
{
    // A window's back buffer is made anew every frame: the scene is kept on a canvas of its own.
    static SdlPlatform::LayerFactory factory = [](SDL_Window* window, SDL_Renderer* renderer,
                                                  SDL_Surface* pixels) -> std::unique_ptr<SdlLayer> {
        return std::make_unique<SceneLayer>(renderer, window != nullptr, pixels);
    };
    return factory;
}

SdlPlatform::LayerFactory& GuiFactory()
{
    static SdlPlatform::LayerFactory factory = [](SDL_Window*, SDL_Renderer* renderer,
                                                  SDL_Surface*) -> std::unique_ptr<SdlLayer> {
        return std::make_unique<GuiLayer>(renderer);
    };
    return factory;
}
} // namespace

void SdlPlatform::SetSceneLayerFactory(LayerFactory factory) { SceneFactory() = std::move(factory); }

void SdlPlatform::SetGuiLayerFactory(LayerFactory factory) { GuiFactory() = std::move(factory); }

SdlPlatform::~SdlPlatform() { DestroyLayers(); }

void SdlPlatform::CreateLayers(SDL_Surface* pixels)
{
    if (SceneFactory())
        sceneLayer = SceneFactory()(window, renderer, pixels);
    if (GuiFactory())
        guiLayer = GuiFactory()(window, renderer, pixels);
}

void SdlPlatform::DestroyLayers()
{
    // The GUI was made last and may use what the scene layer set up.
    guiLayer.reset();
    sceneLayer.reset();
}

bool SdlPlatform::LayersTake(const SDL_Event& event)
{
    return (guiLayer && guiLayer->ProcessEvent(event)) || (sceneLayer && sceneLayer->ProcessEvent(event));
}

bool SdlPlatform::FrameChanged() const
{
    return (sceneLayer && sceneLayer->FrameChanged()) || (guiLayer && guiLayer->FrameChanged()) || guiDrewBefore;
}

void SdlPlatform::PutSceneOnTarget()
{
    if (sceneLayer)
        sceneLayer->ShowOnTarget();
}

void SdlPlatform::ClearToBackdrop()
{
    // Dark, so that anything drawn (or missing) shows.
    const SDL_Color c = SceneLayer::Backdrop;
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
}

void SdlPlatform::Draw(Scene& scene, const std::function<void()>& guiPass)
{
    guiDrewBefore = guiLayer && guiLayer->FrameChanged();
    if (sceneLayer) {
        // The GUI drew over the last frame on a target that keeps its pixels: the scene covers it again whole.
        if (KeepsFrames() && guiDrewBefore)
            sceneLayer->RedrawWhole();
        sceneLayer->Draw(scene, [] {});
        // The GUI of the last frame goes: the scene covers it.
        if (std::exchange(showNextWhole, false) || guiDrewBefore)
            sceneLayer->ShowOnTarget();
    } else {
        ClearToBackdrop();
    }
    if (guiLayer)
        guiLayer->DrawOver(scene, guiPass, [this] { PutSceneOnTarget(); });
    else
        guiPass();
}

} // namespace engine
