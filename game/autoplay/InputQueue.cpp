/*
 * Turns presses, taps and swipes into pairs of down and up events that wait in one queue, in the
 * order asked for, until Pump hands the oldest to the runtime, one a call.
 */
#include "game/autoplay/InputQueue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIButton.h"

namespace game {

void InputQueue::Push(engine::InputEvent::Type type, engine::Vector2 at, engine::Key key)
{
    engine::InputEvent event;
    event.type = type;
    event.position = at;
    event.key = key;
    events.push_back(event);
}

void InputQueue::Key(engine::Key key)
{
    Push(engine::InputEvent::Type::KeyDown, {}, key);
    Push(engine::InputEvent::Type::KeyUp, {}, key);
}

void InputQueue::Tap(engine::Vector2 screen)
{
    Push(engine::InputEvent::Type::PointerDown, screen);
    Push(engine::InputEvent::Type::PointerUp, screen);
}

void InputQueue::Swipe(engine::Vector2 from, engine::Vector2 offset)
{
    Push(engine::InputEvent::Type::PointerDown, from);
    Push(engine::InputEvent::Type::PointerUp, from + offset);
}

// A prefix is enough, and the first clickable match that FindAll gives is taken; the tap is queued
// here and goes out through later Pump calls.
bool InputQueue::TapButton(const std::string& name)
{
    for (engine::UIButton* button : engine::Runtime::Current().scene().FindAll<engine::UIButton>()) {
        if (!button->IsClickable() || !button->gameObject().name.starts_with(name))
            continue;
        Tap(button->ScreenRect().Center());
        return true;
    }
    return false;
}

bool InputQueue::Pump()
{
    if (events.empty())
        return false;
    // The event is pushed before it is popped, because front() refers into the queue.
    engine::Runtime::Current().PushEvent(events.front());
    events.pop_front();
    return true;
}

} // namespace game
