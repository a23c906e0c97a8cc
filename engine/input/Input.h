#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace engine {

// Pointer and keys as seen in the current frame. Buttons: 0 primary, 2 middle.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    // Pointer position in screen pixels, origin bottom-left, y up.
    static Vector2 mousePosition();
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetKey(Key key);
    // True in the frame the key went down and, while it is held, again after RepeatDelay seconds of game time
    // and then every RepeatInterval, as a held key types on a keyboard.
    static bool GetKeyRepeat(Key key);
    // False from the frame the window lost the focus (the player went to another window) until it has it back;
    // the pointer's presses, moves and releases that come meanwhile are dropped, and it counts as released.
    static bool HasFocus();
    // True in the frame the window lost the focus.
    static bool LostFocus();
    // True when this frame's pointer press landed on a UI control, which then owns it.
    static bool IsPointerOverUI();
    // True when a full-screen overlay took this frame's input.
    static bool IsTakenByOverlay();

    // How long a key is held before it repeats, then between its repeats, in seconds.
    static constexpr double RepeatDelay = 0.17;
    static constexpr double RepeatInterval = 0.05;

    // Frame step 1: forgets last frame's edges, then applies the platform's events; SECONDS of game time have
    // passed since the frame before (held keys repeat by it).
    void BeginFrame(const std::vector<InputEvent>& events, double seconds = 0);
    void SetPointerOverUI(bool over) { pointerOverUI = over; }
    // Frame step 1: a full-screen overlay took this frame's presses, releases and keys, so the rest of
    // the frame sees none of them and counts the pointer as over the UI.
    void TakeForOverlay();

    bool ButtonDown(int button) const { return Valid(button) && down[button]; }
    bool ButtonUp(int button) const { return Valid(button) && up[button]; }
    bool ButtonHeld(int button) const { return Valid(button) && held[button]; }
    Vector2 Pointer() const { return pointer; }
    bool KeyDown(Key k) const { return keyDown[Index(k)]; }
    bool KeyUp(Key k) const { return keyUp[Index(k)]; }
    bool KeyHeld(Key k) const { return keyHeld[Index(k)]; }
    bool KeyRepeat(Key k) const { return keyRepeat[Index(k)]; }
    bool Focused() const { return focused; }
    bool FocusLostNow() const { return focusLost; }
    bool PointerOverUI() const { return pointerOverUI; }
    bool TakenByOverlay() const { return takenByOverlay; }

private:
    static constexpr int buttons = 3;
    static bool Valid(int button) { return button >= 0 && button < buttons; }
    static size_t Index(Key k) { return static_cast<size_t>(k); }

    std::array<bool, buttons> down{}, up{}, held{};
    Vector2 pointer;
    static bool IsPointer(InputEvent::Type type);
    void Apply(const InputEvent& e);
    void Repeat(double seconds);

    std::array<bool, static_cast<size_t>(Key::Count)> keyDown{}, keyUp{}, keyHeld{}, keyRepeat{};
    // How long each held key has been down, and when it repeats next, in seconds since it went down.
    std::array<double, static_cast<size_t>(Key::Count)> heldFor{}, nextRepeat{};
    bool focused = true;
    bool focusLost = false;
    bool pointerOverUI = false;
    bool takenByOverlay = false;
};

} // namespace engine
