/*
 * Feeds input to the runtime and advances it, one frame for each event. The named actions build an
 * InputEvent and pass it to Send, which queues it and runs the frame that handles it. Both Send
 * and Frames test for a quit first.
 */
#include "engine/automation/ScriptDriver.h"

#include "engine/core/Runtime.h"

namespace engine {

void ScriptDriver::Frames(int n)
{
    // The quit test is repeated before each frame; zero or a negative n runs none.
    for (int i = 0; i < n && !app.HasQuit(); ++i)
        app.RunFrame();
}

void ScriptDriver::Send(InputEvent::Type type)
{
    InputEvent event;
    event.type = type;
    Send(event);
}

void ScriptDriver::Send(const InputEvent& event)
{
    if (app.HasQuit())
        return;
    app.PushEvent(event);
    app.RunFrame();
}

void ScriptDriver::Press(Vector2 screen, int button)
{
    Send({.type = InputEvent::Type::PointerDown, .button = button, .position = screen});
}

void ScriptDriver::Release(Vector2 screen, int button)
{
    Send({.type = InputEvent::Type::PointerUp, .button = button, .position = screen});
}

void ScriptDriver::Move(Vector2 screen) { Send({.type = InputEvent::Type::PointerMove, .position = screen}); }

void ScriptDriver::Tap(Vector2 screen)
{
    // If the app quits during the press, the release is dropped.
    Press(screen);
    Release(screen);
}

void ScriptDriver::KeyDown(Key key) { Send({.type = InputEvent::Type::KeyDown, .position = {}, .key = key}); }

void ScriptDriver::KeyUp(Key key) { Send({.type = InputEvent::Type::KeyUp, .position = {}, .key = key}); }

bool ScriptDriver::HasQuit() const { return app.HasQuit(); }

} // namespace engine
