#pragma once

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace engine {

class Runtime;

// What a script command may do to the running app: send it input and run its frames, each
// exactly 1/60 s of game time. Once the app has quit, no further frame runs.
class ScriptDriver {
public:
    explicit ScriptDriver(Runtime& runtime) : app(runtime) {}

    // Runs n frames (fewer if the app quits on the way).
    void Frames(int n);
    // The pointer button goes down at a screen point (pixels, origin bottom-left); one frame.
    void Press(Vector2 screen, int button = 0);
    // The pointer button goes up at a screen point; one frame.
    void Release(Vector2 screen, int button = 0);
    // The held pointer moves to a screen point; one frame.
    void Move(Vector2 screen);
    // Press, one frame; release at the same point, one frame.
    void Tap(Vector2 screen);
    // The key goes down; one frame.
    void KeyDown(Key key);
    // The key goes up; one frame.
    void KeyUp(Key key);
    // Queues any platform event and runs one frame.
    void Send(const InputEvent& event);
    // Queues an event that carries nothing but its type (Background, Foreground, Quit) and runs one frame.
    void Send(InputEvent::Type type);
    // Whether the app has quit, so that the script must stop.
    bool HasQuit() const;
    // The app being driven.
    Runtime& runtime() const { return app; }

private:
    Runtime& app;
};

} // namespace engine
