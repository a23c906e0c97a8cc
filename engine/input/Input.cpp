/*
 * Folds a frame's events into state that the static queries read through the current runtime. The
 * down and up flags last one frame, while the held flags and the pointer carry over until an event
 * changes them.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
const Input& Now() { return Runtime::Current().input(); }
} // namespace

bool Input::GetMouseButtonDown(int button) { return Now().ButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return Now().ButtonUp(button); }
bool Input::GetMouseButton(int button) { return Now().ButtonHeld(button); }
Vector2 Input::mousePosition() { return Now().Pointer(); }
bool Input::GetKeyDown(Key key) { return Now().KeyDown(key); }
bool Input::GetKeyUp(Key key) { return Now().KeyUp(key); }
bool Input::GetKey(Key key) { return Now().KeyHeld(key); }
bool Input::IsPointerOverUI() { return Now().PointerOverUI(); }
bool Input::IsTakenByOverlay() { return Now().TakenByOverlay(); }

void Input::TakeForOverlay()
{
    // Hides this frame's presses and releases but leaves the held flags and pointer alone. It has
    // to follow BeginFrame, which resets both overlay flags.
    down.fill(false);
    up.fill(false);
    keyDown.fill(false);
    keyUp.fill(false);
    pointerOverUI = true;
    takenByOverlay = true;
}

void Input::BeginFrame(const std::vector<InputEvent>& events)
{
    down.fill(false);
    up.fill(false);
    keyDown.fill(false);
    keyUp.fill(false);
    pointerOverUI = false;
    takenByOverlay = false;
    for (const InputEvent& e : events) {
        switch (e.type) {
        case InputEvent::Type::PointerDown:
            pointer = e.position;
            // The pointer moves even when the button number is refused.
            if (Valid(e.button)) {
                down[e.button] = true;
                held[e.button] = true;
            }
            break;
        case InputEvent::Type::PointerUp:
            pointer = e.position;
            if (Valid(e.button)) {
                // A press and release within one frame leave both down and up true and held false,
                // so a quick click is still seen.
                up[e.button] = true;
                held[e.button] = false;
            }
            break;
        case InputEvent::Type::PointerMove:
            pointer = e.position;
            break;
        case InputEvent::Type::KeyDown:
            keyDown[Index(e.key)] = true;
            keyHeld[Index(e.key)] = true;
            break;
        case InputEvent::Type::KeyUp:
            keyUp[Index(e.key)] = true;
            keyHeld[Index(e.key)] = false;
            break;
        default:
            break;
        }
    }
}

} // namespace engine
