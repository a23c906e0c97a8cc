#include "engine/platform/WindowPlatform.h"

#include "engine/render/PngFile.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/platform/Target.h"

namespace engine {

namespace {
constexpr int CanvasWidth = 720;
constexpr int CanvasMinHeight = 1280;
constexpr int WindowWidth = 405;
constexpr int WindowHeight = 720;

InputEvent Focus(InputEvent::Type type)
{
    InputEvent e;
    e.type = type;
    return e;
}
} // namespace

bool WindowPlatform::HasDisplay()
{
    // A page always has its canvas.
    if (Target::InPage)
        return true;
    auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
#if defined(__linux__) && !defined(__ANDROID__)
    // Asked of SDL with neither variable set, it falls back to its offscreen driver.
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
        return false;
#endif
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool invisible = (driver == "offscreen" || driver == "dummy") && !set("SDL_VIDEODRIVER");
    // A display found stays open for the window that follows: connecting to it is a good part of a window's start.
    if (invisible)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return !invisible;
}

std::unique_ptr<WindowPlatform> WindowPlatform::Create(const std::string& title, std::string& error)
{
    std::unique_ptr<WindowPlatform> platform(new WindowPlatform());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    platform->sdlStarted = true;
    // One touch is one press: no mouse events made up from touches, no touches made up from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Sprites scaled to the window are smoothed.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    platform->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WindowWidth,
                                        WindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!platform->window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    platform->renderer =
        SDL_CreateRenderer(platform->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!platform->renderer)
        platform->renderer = SDL_CreateRenderer(platform->window, -1, 0);
    if (!platform->renderer) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    platform->vsync = SDL_GetRendererInfo(platform->renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    platform->FitCanvas();
    platform->lastPresent = SDL_GetPerformanceCounter();
    platform->CreateLayers();
    return platform;
}

WindowPlatform::~WindowPlatform()
{
    DestroyLayers();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    if (sdlStarted)
        SDL_Quit();
}

float WindowPlatform::ScreenHeightFor(int windowWidth, int windowHeight, Insets insets)
{
    if (windowWidth <= 0 || windowHeight <= 0)
        return CanvasMinHeight;
    const Vector2 window{static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
    float height = std::max(std::round(CanvasWidth * window.y / window.x), static_cast<float>(CanvasMinHeight));
    // A notch and a home indicator take their share: the screen grows (and its letterbox narrows) until the part
    // they leave holds the whole layout. A window they would cover entirely keeps the plain height.
    if (insets.top + insets.bottom < window.y / 2)
        while (Screen::SafeAreaFor(window, height, insets).height < CanvasMinHeight)
            ++height;
    return height;
}

void WindowPlatform::FitCanvas()
{
    fittedInsets = Screen::windowInsets();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0)
        return;
    screenHeight = ScreenHeightFor(w, h, fittedInsets);
    // The renderer scales the canvas to the window's pixels and centres it; texts are made at the window's
    // resolution (SceneRenderer reads the scale), so they stay sharp on HiDPI screens.
    SDL_RenderSetLogicalSize(renderer, CanvasWidth, static_cast<int>(screenHeight));
    translator.SetCanvas(static_cast<float>(CanvasWidth), screenHeight);
}

Rect WindowPlatform::SafeArea() const
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return Screen::SafeAreaFor({static_cast<float>(w), static_cast<float>(h)}, screenHeight, Screen::windowInsets());
}

void WindowPlatform::ToggleFullScreen()
{
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowPlatform::PollEvents(std::vector<InputEvent>& out)
{
    backThisFrame = std::exchange(backPressed, false);
    if (backThisFrame)
        for (InputEvent::Type type : {InputEvent::Type::KeyDown, InputEvent::Type::KeyUp}) {
            InputEvent back;
            back.type = type;
            back.key = Key::Escape;
            out.push_back(back);
        }
    if (const Insets now = Screen::windowInsets(); now.top != fittedInsets.top || now.right != fittedInsets.right ||
                                                   now.bottom != fittedInsets.bottom || now.left != fittedInsets.left) {
        // New insets (a phone turned) change the screen as a new window size does.
        FitCanvas();
        mustShow = true;
        InputEvent resize;
        resize.type = InputEvent::Type::Resize;
        resize.position = {static_cast<float>(CanvasWidth), screenHeight};
        out.push_back(resize);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (!LayersTake(event) && !HandleWindowEvent(event, out))
            translator.Translate(event, out);
}

bool WindowPlatform::HandleWindowEvent(const SDL_Event& event, std::vector<InputEvent>& out)
{
    if (event.type == SDL_WINDOWEVENT) {
        mustShow = true;
        ShowNextFrameWhole();
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        FitCanvas();
        InputEvent resize;
        resize.type = InputEvent::Type::Resize;
        resize.position = {static_cast<float>(CanvasWidth), screenHeight};
        out.push_back(resize);
        return true;
    }
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused = true;
            out.push_back(Focus(InputEvent::Type::FocusLost));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused = false;
            out.push_back(Focus(InputEvent::Type::FocusGained));
            break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised = false; break;
        default: break;
        }
    }
    // F11 also reaches the game as a key.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0)
        ToggleFullScreen();
    return false;
}

SDL_Rect WindowPlatform::DrawnArea() const
{
    // The viewport in output pixels: the logical canvas times the scale.
    SDL_Rect viewport;
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    auto pixels = [](int logical, float scale) { return static_cast<int>(std::floor(static_cast<float>(logical) * scale)); };
    return {pixels(viewport.x, scaleX), pixels(viewport.y, scaleY), pixels(viewport.w, scaleX), pixels(viewport.h, scaleY)};
}

SDL_Surface* WindowPlatform::ReadBack()
{
    // In the canvas's own format: the frame's thread converts nothing.
    const uint32_t format = SDL_PIXELFORMAT_ARGB8888;
    const SDL_Rect area = DrawnArea();
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, format);
    if (!picture)
        return nullptr;
    PutSceneOnTarget();
    if (SDL_RenderReadPixels(renderer, nullptr, format, picture->pixels, picture->pitch) != 0) {
        SDL_FreeSurface(picture);
        return nullptr;
    }
    return picture;
}

bool WindowPlatform::SaveScreenshot(const std::filesystem::path& file)
{
    SDL_Surface* picture = ReadBack();
    const bool ok = picture && PngFile::Save(picture, file);
    SDL_FreeSurface(picture);
    return ok;
}

bool WindowPlatform::CaptureScreen(const std::filesystem::path& file)
{
    PutSceneOnTarget();
    SDL_RenderFlush(renderer);
    if (capture.TakeCanvas(DrawnArea(), file))
        return true;
    SDL_Surface* picture = ReadBack();
    return picture && capture.Take(picture, file);
}

void WindowPlatform::Present()
{
    // A frame that looks as the one the window shows is not shown again, only paced: the window keeps its
    // picture (unless it was uncovered or resized), and a still scene costs no copy to the screen. A page
    // shows what was drawn into its canvas by itself, and goes on showing it while nothing is drawn there.
    const bool show = FrameChanged() || std::exchange(mustShow, false);
    if (show)
        SDL_RenderPresent(renderer);
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    // A page's frames are the browser's, paced to the display already; its one thread never sleeps.
    if ((!vsync || !show) && !Target::InPage) {
        const uint64_t frame = frequency / 60;
        const uint64_t spent = SDL_GetPerformanceCounter() - lastPresent;
        if (spent < frame)
            SDL_Delay(static_cast<Uint32>((frame - spent) * 1000 / frequency));
    }
    lastPresent = SDL_GetPerformanceCounter();
}

void WindowPlatform::WaitForEvents(double timeout)
{
    if (timeout <= 0)
        return;
    // Rounded up, so that a timed wait is due when the loop wakes.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(timeout * 1000)) + 1);
    lastPresent = SDL_GetPerformanceCounter();
}

void WindowPlatform::OpenURL(const std::string& url) { SDL_OpenURL(url.c_str()); }

std::string WindowPlatform::PreferredLocale()
{
    std::string locale = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            locale = locales[0].language;
            if (locales[0].country)
                locale += std::string("_") + locales[0].country;
        }
        SDL_free(locales);
    }
    return locale;
}

} // namespace engine

