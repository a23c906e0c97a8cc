#include "engine/render/SdlPlatform.h"

#include <SDL.h>

#include "engine/render/GuiLayer.h"
#include "engine/render/SceneLayer.h"

namespace engine {

namespace {
SdlPlatform::LayerFactory& SceneFactory()
{
    static SdlPlatform::LayerFactory factory = [](SDL_Window*, SDL_Renderer* renderer) -> std::unique_ptr<SdlLayer> {
        return std::make_unique<SceneLayer>(renderer);
    };
    return factory;
}

SdlPlatform::LayerFactory& GuiFactory()
{
    static SdlPlatform::LayerFactory factory = [](SDL_Window*, SDL_Renderer* renderer) -> std::unique_ptr<SdlLayer> {
        return std::make_unique<GuiLayer>(renderer);
    };
    return factory;
}
} // namespace

void SdlPlatform::SetSceneLayerFactory(LayerFactory factory) { SceneFactory() = std::move(factory); }

void SdlPlatform::SetGuiLayerFactory(LayerFactory factory) { GuiFactory() = std::move(factory); }

SdlPlatform::~SdlPlatform() { DestroyLayers(); }

void SdlPlatform::CreateLayers()
{
    if (SceneFactory())
        sceneLayer = SceneFactory()(window, renderer);
    if (GuiFactory())
        guiLayer = GuiFactory()(window, renderer);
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
    return (sceneLayer && sceneLayer->FrameChanged()) || (guiLayer && guiLayer->FrameChanged());
}

void SdlPlatform::ClearToBackdrop()
{
    // Dark, so that anything drawn (or missing) shows.
    SDL_SetRenderDrawColor(renderer, 0x1c, 0x1b, 0x26, 0xff);
    SDL_RenderClear(renderer);
}

void SdlPlatform::Draw(Scene& scene, const std::function<void()>& guiPass)
{
    // A target that keeps its pixels need not draw again a scene that looks as it did, as long as no GUI was
    // drawn over it last frame.
    const bool keep = KeepsFrames() && sceneLayer && !(guiLayer && guiLayer->FrameChanged()) &&
                      sceneLayer->WouldLookTheSame(scene);
    if (keep) {
        sceneLayer->KeepLastFrame();
    } else {
        ClearToBackdrop();
        if (sceneLayer)
            sceneLayer->Draw(scene, [] {});
    }
    if (guiLayer)
        guiLayer->Draw(scene, guiPass);
    else
        guiPass();
}

} // namespace engine
