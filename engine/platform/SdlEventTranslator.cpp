/*
 * Turns each SDL event into at most one InputEvent, appended to the caller's list. Translate
 * handles lifecycle, key and mouse events itself and passes touches to TranslateFinger. The two
 * share fingerIsPointer: while a finger holds the pointer, mouse events are dropped. Mouse and
 * finger positions both go through FromCanvas, so SetCanvas has to follow every change of the
 * canvas size before further events are translated.
 */
#include "engine/platform/SdlEventTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace engine {

namespace {

std::optional<Key> KeyOf(SDL_Keycode code)
{
    // SDL's letter codes run without gaps from a to z, and Key's letters must do the same: SDLK_c
    // is 2 past SDLK_a and gives the key 2 past Key::A.
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape; // a phone's back button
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

std::optional<int> ButtonOf(Uint8 button)
{
    // The game's numbers differ from SDL's, which count the middle button before the right one.
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
    }
}

InputEvent Plain(InputEvent::Type type)
{
    InputEvent e;
    e.type = type;
    return e;
}

} // namespace

void SdlEventTranslator::SetCanvas(float width, float height)
{
    canvasWidth = width;
    canvasHeight = height;
}

Vector2 SdlEventTranslator::FromCanvas(float x, float y) const
{
    // On a canvas 1280 high, y = 100 from the top becomes 1180 from the bottom. A point outside
    // the canvas lands on its nearest edge: y = -20 gives 1300, clamped to 1280.
    return {std::clamp(x, 0.0f, canvasWidth), std::clamp(canvasHeight - y, 0.0f, canvasHeight)};
}

void SdlEventTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>& out)
{
    using Type = InputEvent::Type;
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        out.push_back(Plain(Type::Quit));
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        out.push_back(Plain(Type::Background));
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        out.push_back(Plain(Type::Foreground));
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key repeats its KEYDOWN; only the first one passes, so one press is one KeyDown.
        if (event.key.repeat == 0)
            if (std::optional<Key> key = KeyOf(event.key.keysym.sym)) {
                InputEvent e = Plain(event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp);
                e.key = *key;
                out.push_back(e);
            }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && !fingerIsPointer) {
            InputEvent e = Plain(Type::PointerMove);
            e.position = FromCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            out.push_back(e);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && !fingerIsPointer)
            if (std::optional<int> button = ButtonOf(event.button.button)) {
                InputEvent e = Plain(event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp);
                e.button = *button;
                e.position = FromCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                out.push_back(e);
            }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        TranslateFinger(event, out);
        break;
    default:
        break;
    }
}

void SdlEventTranslator::TranslateFinger(const SDL_Event& event, std::vector<InputEvent>& out)
{
    using Type = InputEvent::Type;
    const SDL_TouchFingerEvent& finger = event.tfinger;
    InputEvent e;
    // Fractions become canvas pixels first: (0.5, 0.25) on 720x1280 is (360, 320) from the top,
    // which FromCanvas turns into (360, 960).
    e.position = FromCanvas(finger.x * canvasWidth, finger.y * canvasHeight);
    if (event.type == SDL_FINGERDOWN) {
        if (fingerIsPointer)
            return;
        fingerIsPointer = true;
        pointerFinger = finger.fingerId;
        e.type = Type::PointerDown;
    } else if (!fingerIsPointer || finger.fingerId != pointerFinger) {
        // Only the finger that went down first may move or lift the pointer. Once it lifts,
        // fingers still resting on the screen stay ignored, as only a new FINGERDOWN takes the
        // pointer.
        return;
    } else if (event.type == SDL_FINGERUP) {
        // pointerFinger keeps its old id, which counts for nothing while this flag is false.
        fingerIsPointer = false;
        e.type = Type::PointerUp;
    } else {
        e.type = Type::PointerMove;
    }
    out.push_back(e);
}

} // namespace engine
