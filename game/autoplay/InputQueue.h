#pragma once

#include <deque>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"

namespace game {

// What the built-in player does with its hands: key presses, taps and swipes, sent to the game
// one edge a frame through the platform's event queue, as a person's fingers would arrive.
class InputQueue {
public:
    // A key goes down in one frame and up in the next.
    void Key(engine::Key key);
    // Only the key's down edge, or only its up edge (a key held across frames).
    void KeyDown(engine::Key key) { Push(engine::InputEvent::Type::KeyDown, {}, key); }
    void KeyUp(engine::Key key) { Push(engine::InputEvent::Type::KeyUp, {}, key); }
    // The pointer goes down at a screen point in one frame and up there in the next.
    void Tap(engine::Vector2 screen);
    // The pointer goes down at a screen point and comes up `offset` pixels away a frame later.
    void Swipe(engine::Vector2 from, engine::Vector2 offset);
    // Taps the centre of the clickable button whose object name starts with `name`; false when
    // no such button is on screen.
    bool TapButton(const std::string& name);
    // Sends the next edge to the running app; false when there was none.
    bool Pump();
    bool Empty() const { return events.empty(); }
    // Forgets what has not been sent yet (a new scene has come).
    void Clear() { events.clear(); }

private:
    void Push(engine::InputEvent::Type type, engine::Vector2 at = {}, engine::Key key = engine::Key::Escape);

    std::deque<engine::InputEvent> events;
};

} // namespace game
