#pragma once

#include <functional>
#include <memory>

#include "engine/core/Platform.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/SdlLayer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// What the window and the headless platforms share: an SDL_Renderer and the layers that draw
// into it (scene, then GUI).
class SdlPlatform : public Platform {
public:
    // Makes a layer for a platform's renderer; the window is null in headless runs, and pixels are the target's
    // when it is a picture in memory (null otherwise).
    using LayerFactory =
        std::function<std::unique_ptr<SdlLayer>(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* pixels)>;

    // Sets what draws the world and the UI canvas on SDL platforms made from now on (a SceneLayer unless set;
    // null for none).
    static void SetSceneLayerFactory(LayerFactory factory);
    // Sets the immediate-mode GUI layer of SDL platforms made from now on (a GuiLayer unless set; null runs the
    // bare GUI pass); it must run guiPass in every Draw.
    static void SetGuiLayerFactory(LayerFactory factory);

    ~SdlPlatform() override;

    // Frame step 8: draws the scene layer (or clears to the backdrop without one), then the GUI layer (or the
    // bare GUI pass).
    void Draw(Scene& scene, const std::function<void()>& guiPass) override;

    // Whether the last frame drawn looked different from the one before it.
    bool FrameChanged() const;
    // Writes the captures encoded by now (ScreenCapture::Write).
    std::vector<std::filesystem::path> WriteCaptures(bool waitForAll) override { return capture.Write(waitForAll); }

    // The renderer everything is drawn with.
    SDL_Renderer* Renderer() const { return renderer; }
    // The window, or null in headless runs.
    SDL_Window* Window() const { return window; }

protected:
    // Makes the layers; derived platforms call it once their renderer exists, with the target's pixels when it
    // draws into a picture in memory.
    void CreateLayers(SDL_Surface* pixels = nullptr);
    // Drops the layers; derived platforms call it before destroying their renderer.
    void DestroyLayers();
    // Whether the target holds its pixels from one frame to the next (an offscreen picture does, a window's
    // back buffer does not), so that an unchanged frame need not be drawn again.
    virtual bool KeepsFrames() const { return false; }
    // Fills the whole target with the backdrop colour.
    void ClearToBackdrop();
    // Lets each layer see the event first; true when one keeps it.
    bool LayersTake(const SDL_Event& event);
    // The next frame puts the scene on the target even if it looks as the last one (the window lost its picture).
    void ShowNextFrameWhole() { showNextWhole = true; }
    // Puts this frame's scene on the target now, if it is not there yet (a capture reads the target).
    void PutSceneOnTarget();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Screen captures on their way to their files.
    ScreenCapture capture;

private:
    bool guiDrewBefore = false;
    bool showNextWhole = true;
    std::unique_ptr<SdlLayer> sceneLayer;
    std::unique_ptr<SdlLayer> guiLayer;
};

} // namespace engine
