#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

// Turns a window's SDL events into the game's input: keys, the mouse and touches as the one pointer, and the
// app's lifecycle. Positions come out in screen pixels of the canvas, origin bottom-left, y up.
//
// The renderer's logical size is the canvas, so SDL hands mouse positions in canvas pixels (y down) and finger
// positions as fractions of the canvas. The first finger down is the pointer until it lifts; other fingers are
// ignored. SDL's mouse events made up from touches are dropped, so one touch is one press.
class SdlEventTranslator {
public:
    // The canvas the positions are measured on.
    void SetCanvas(float width, float height);
    // Appends what the event means to the game (nothing for events it does not care about).
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    Vector2 FromCanvas(float x, float y) const;
    void TranslateFinger(const SDL_Event& event, std::vector<InputEvent>& out);

    float canvasWidth = 720;
    float canvasHeight = 1280;
    int64_t pointerFinger = -1;
    bool fingerIsPointer = false;
};

} // namespace engine
