/*
 * Opens an SDL window with a renderer and turns what SDL reports into the game's input events and
 * screen coordinates. Create builds everything in order and the destructor undoes it, also after a
 * failed start. PollEvents offers each event to LayersTake first and passes the rest to Translate.
 * FitCanvas sets screenHeight, and the pointer conversions depend on it, so a resize changes how
 * later events are read. Create also records whether vsync works, which decides if Present has to
 * pace the frames itself.
 */
#include "engine/render/WindowPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

namespace engine {

namespace {
constexpr int CanvasWidth = 720;
constexpr int WindowWidth = 405;
constexpr int WindowHeight = 720;

std::optional<Key> KeyOf(SDL_Keycode code)
{
    // SDL's letter codes are consecutive, so the distance from SDLK_a is added to Key::A: SDLK_c
    // gives Key::A + 2. This needs the letters in Key to be consecutive and in the same order.
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back button
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_F11: return Key::F11;
    default: return std::nullopt;
    }
}

// SDL numbers the middle button 2 and the right one 3, while the game has right as 1 and middle as
// 2, so the number can't simply be shifted. Other buttons give nothing.
std::optional<int> ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
    }
}
} // namespace

std::unique_ptr<WindowPlatform> WindowPlatform::Create(const std::string& title, std::string& error)
{
    // The constructor is private, so std::make_unique cannot reach it. Owning the object from the
    // start means each early return below runs the destructor, which releases just what had been
    // made by then.
    std::unique_ptr<WindowPlatform> platform(new WindowPlatform());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    platform->sdlStarted = true;
    platform->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WindowWidth,
                                        WindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!platform->window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    platform->renderer =
        SDL_CreateRenderer(platform->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Flags of 0 let SDL pick any renderer it has, which may come without vsync. That is why vsync
    // is read back from the renderer below and not assumed from the request.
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
    // The layers go while the renderer and window still exist, then the renderer before its
    // window, and SDL's subsystems last.
    DestroyLayers();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    if (sdlStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowPlatform::FitCanvas()
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // A window without a size would mean a division by zero; the previous height and logical size
    // stay in force.
    if (w <= 0 || h <= 0)
        return;
    // The starting window of 405 x 720 gives 720 * 720 / 405 = 1280. Rounding to a whole number
    // keeps screenHeight equal to the integer height handed to SDL.
    screenHeight = std::round(static_cast<float>(CanvasWidth) * static_cast<float>(h) / static_cast<float>(w));
    SDL_RenderSetLogicalSize(renderer, CanvasWidth, static_cast<int>(screenHeight));
}

// Flips y about the current canvas height: with a height of 1280, y 100 from the top becomes 1180
// from the bottom. Despite the name, the arguments are canvas pixels, not window units.
Vector2 WindowPlatform::FromWindow(float x, float y) const { return {x, screenHeight - y}; }

void WindowPlatform::PollEvents(std::vector<InputEvent>& out)
{
    SDL_Event event;
    // Empties SDL's queue, appending to out without clearing it. An event the layers take never
    // reaches the game.
    while (SDL_PollEvent(&event))
        if (!LayersTake(event))
            Translate(event, out);
}

void WindowPlatform::Translate(const SDL_Event& event, std::vector<InputEvent>& out)
{
    using Type = InputEvent::Type;
    auto plain = [&out](Type type) {
        InputEvent e;
        e.type = type;
        out.push_back(e);
    };
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        plain(Type::Quit);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        plain(Type::Background);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        plain(Type::Foreground);
        break;
    case SDL_WINDOWEVENT:
        // FitCanvas comes first so that the Resize event carries the new height. The event's
        // position field holds the canvas size here, not a point.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            FitCanvas();
            out.push_back({.type = Type::Resize, .position = {static_cast<float>(CanvasWidth), screenHeight}});
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Repeats of a held key are dropped, so a press gives a single KeyDown. Keys unknown to
        // KeyOf give no event.
        if (event.key.repeat == 0)
            if (std::optional<Key> key = KeyOf(event.key.keysym.sym))
                out.push_back({.type = event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp, .position = {}, .key = *key});
        break;
    // Mouse coordinates arrive already in canvas pixels (the renderer's logical size), y down.
    // Touches also come as synthesised mouse events; those are dropped for the finger events.
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            out.push_back({.type = Type::PointerMove,
                           .position = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID)
            if (std::optional<int> button = ButtonOf(event.button.button))
                out.push_back({.type = event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp,
                               .button = *button,
                               .position = FromWindow(static_cast<float>(event.button.x),
                                                      static_cast<float>(event.button.y))});
        break;
    // Finger positions are fractions of the window.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& finger = event.tfinger;
        // A finger at (0.5, 0.25) on a canvas 1280 tall is at (360, 320) from the top, so point is
        // (360, 960).
        Vector2 point = FromWindow(finger.x * CanvasWidth, finger.y * screenHeight);
        // A pointerFinger of -1 means no finger is held. While one is, a second finger's events
        // match neither branch and are dropped.
        if (event.type == SDL_FINGERDOWN && pointerFinger < 0) {
            pointerFinger = finger.fingerId;
            out.push_back({.type = Type::PointerDown, .position = point});
        } else if (finger.fingerId == pointerFinger) {
            // Freed on lifting, so the next finger to go down becomes the pointer. One already
            // resting on the screen does not take over, because the role is claimed on
            // SDL_FINGERDOWN.
            if (event.type == SDL_FINGERUP)
                pointerFinger = -1;
            out.push_back({.type = event.type == SDL_FINGERUP ? Type::PointerUp : Type::PointerMove, .position = point});
        }
        break;
    }
    default:
        break;
    }
}

// Call it before Present, since SDL does not promise the frame's contents afterwards. The PNG goes
// to a temporary file that is renamed at the end, so a failed write leaves an earlier picture at
// this path untouched.
bool WindowPlatform::SaveScreenshot(const std::filesystem::path& file)
{
    // The read-back covers the viewport in output pixels: the logical canvas times the scale.
    SDL_Rect viewport;
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // A 720 x 1280 viewport at a scale of 0.5625 gives a picture of 405 x 720.
    const int w = static_cast<int>(std::floor(static_cast<float>(viewport.w) * scaleX));
    const int h = static_cast<int>(std::floor(static_cast<float>(viewport.h) * scaleY));
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture)
        return false;
    std::filesystem::path temp = file;
    temp += ".tmp";
    // The pixels are read in the surface's own format and pitch, so they land in it directly. If
    // reading fails, no PNG is written.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) == 0 &&
              IMG_SavePNG(picture, temp.c_str()) == 0;
    SDL_FreeSurface(picture);
    std::error_code ec;
    if (ok)
        std::filesystem::rename(temp, file, ec);
    if (ok && !ec)
        return true;
    // The temporary file may not exist when the read failed; passing ec keeps remove from
    // throwing.
    std::filesystem::remove(temp, ec);
    return false;
}

void WindowPlatform::Present()
{
    SDL_RenderPresent(renderer);
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    if (!vsync) {
        // With 1,000,000 ticks a second a frame is 16,666 ticks; after 6,666 spent, 10,000 remain,
        // a delay of 10 ms. The test below also keeps the unsigned subtraction from wrapping
        // round.
        const uint64_t frame = frequency / 60;
        const uint64_t spent = SDL_GetPerformanceCounter() - lastPresent;
        if (spent < frame)
            SDL_Delay(static_cast<Uint32>((frame - spent) * 1000 / frequency));
    }
    // Taken after any delay, so the next frame is measured from the end of this one.
    lastPresent = SDL_GetPerformanceCounter();
}

void WindowPlatform::WaitForEvents(double timeout)
{
    // The null event leaves what arrived in the queue for PollEvents. The timeout is in seconds,
    // 0.25 becoming 250 ms, and a negative one returns at once.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max(0.0, timeout) * 1000));
}

void WindowPlatform::OpenURL(const std::string& url) { SDL_OpenURL(url.c_str()); }

std::string WindowPlatform::PreferredLocale()
{
    std::string locale = "en";
    // SDL ends the list with an entry whose language is null, so an empty list keeps "en".
    // Language "pt" with country "BR" gives "pt_BR". Both strings are copied before the list is
    // freed.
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

