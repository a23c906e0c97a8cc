/*
 * Keeps one frame's picture of pointer and keys, which the static queries read from the current
 * runtime's instance. At the start of a frame the one-frame edges are cleared, held keys age, and
 * then events are applied in order. Held states carry over between frames, and an overlay can
 * afterwards wipe the edges for the rest of the frame.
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
bool Input::GetKeyRepeat(Key key) { return Now().KeyRepeat(key); }
bool Input::HasFocus() { return Now().Focused(); }
bool Input::LostFocus() { return Now().FocusLostNow(); }
bool Input::IsPointerOverUI() { return Now().PointerOverUI(); }
bool Input::IsTakenByOverlay() { return Now().TakenByOverlay(); }

void Input::TakeForOverlay()
{
    // Held buttons and keys are left as they are, so a key still down goes on ageing towards its
    // next repeat.
    down.fill(false);
    up.fill(false);
    keyDown.fill(false);
    keyUp.fill(false);
    keyRepeat.fill(false);
    pointerOverUI = true;
    takenByOverlay = true;
}

bool Input::IsPointer(InputEvent::Type type)
{
    return type == InputEvent::Type::PointerDown || type == InputEvent::Type::PointerUp ||
           type == InputEvent::Type::PointerMove;
}

void Input::BeginFrame(const std::vector<InputEvent>& events, double seconds)
{
    down.fill(false);
    up.fill(false);
    keyDown.fill(false);
    keyUp.fill(false);
    pointerOverUI = false;
    takenByOverlay = false;
    focusLost = false;
    // Runs before the events, so a key pressed this frame starts at zero instead of being aged by
    // time that passed before it.
    Repeat(seconds);
    // Focus is checked event by event: pointer events after a FocusLost in the same list are
    // dropped, those after a FocusGained count again, and key events pass either way.
    for (const InputEvent& e : events)
        if (focused || !IsPointer(e.type))
            Apply(e);
}

// A key held from an earlier frame repeats once its time comes.
void Input::Repeat(double seconds)
{
    // Game time adds up in small steps: a repeat due within a microsecond is due.
    constexpr double slack = 1e-6;
    keyRepeat.fill(false);
    for (size_t k = 0; k < keyHeld.size(); ++k) {
        if (!keyHeld[k])
            continue;
        heldFor[k] += seconds;
        if (heldFor[k] + slack >= nextRepeat[k]) {
            keyRepeat[k] = true;
            // Advances from the due time, not from the time reached, so late frames cause no
            // drift. With 0.1 second frames a key first repeats at 0.2, and the next is due at
            // 0.22. At most one repeat comes per frame.
            nextRepeat[k] += RepeatInterval;
        }
    }
}

void Input::Apply(const InputEvent& e)
{
    switch (e.type) {
    case InputEvent::Type::PointerDown:
        pointer = e.position;
        if (Valid(e.button)) {
            down[e.button] = true;
            held[e.button] = true;
        }
        break;
    case InputEvent::Type::PointerUp:
        pointer = e.position;
        if (Valid(e.button)) {
            // A press and release in one frame leave both edges set and the button not held.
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
        // The press itself counts as the first repeat; the clock then restarts for the longer
        // delay.
        keyRepeat[Index(e.key)] = true;
        heldFor[Index(e.key)] = 0;
        nextRepeat[Index(e.key)] = RepeatDelay;
        break;
    case InputEvent::Type::KeyUp:
        keyUp[Index(e.key)] = true;
        keyHeld[Index(e.key)] = false;
        break;
    case InputEvent::Type::FocusLost:
        // The release of a press held now would come to another window.
        focused = false;
        focusLost = true;
        // Buttons are let go without an up edge, so ButtonUp stays false for them; held keys are
        // untouched.
        held.fill(false);
        break;
    case InputEvent::Type::FocusGained:
        focused = true;
        break;
    default:
        break;
    }
}

} // namespace engine
