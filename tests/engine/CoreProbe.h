#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputEvent.h"

namespace engine::tests {

// A component that writes each engine callback it gets into a shared log as "label.Hook", and
// runs optional actions from Start, Update and OnGUI so a test can act at a chosen frame step.
class Probe : public Component {
public:
    Probe() = default;
    Probe(std::vector<std::string>& sharedLog, std::string name) : log(&sharedLog), label(std::move(name)) {}

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onGUI;

    void Awake() override { Note("Awake"); }
    void Start() override
    {
        Note("Start");
        if (onStart)
            onStart();
    }
    void Update() override
    {
        Note("Update");
        if (onUpdate)
            onUpdate();
    }
    void OnGUI() override
    {
        Note("OnGUI");
        if (onGUI)
            onGUI();
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Unpause"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(std::string_view what)
    {
        if (log)
            log->push_back(label + "." + std::string(what));
    }

private:
    std::vector<std::string>* log = nullptr;
    std::string label;
};

// Platform events as a window or a script would send them.
inline InputEvent PointerEvent(InputEvent::Type type, Vector2 position, int button = 0)
{
    InputEvent event;
    event.type = type;
    event.position = position;
    event.button = button;
    return event;
}
inline InputEvent KeyEvent(InputEvent::Type type, Key key)
{
    InputEvent event;
    event.type = type;
    event.key = key;
    return event;
}
inline InputEvent AppEvent(InputEvent::Type type)
{
    InputEvent event;
    event.type = type;
    return event;
}

// A fresh headless runtime (fixed 1/60 s frames) and a call log for each test.
class EngineTest : public ::testing::Test {
protected:
    // Runs frames of the current runtime (a test may make its own for each case).
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Runtime::Current().RunFrame();
    }
    // The log since the last call, so a test can compare one frame at a time.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    // Declared first so that it outlives the runtime, whose teardown still runs OnDestroy.
    std::vector<std::string> log;
    Runtime runtime;
};

} // namespace engine::tests
