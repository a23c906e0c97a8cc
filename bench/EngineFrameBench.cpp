// One headless frame of a busy scene: 200 live objects, 50 tasks waiting on time and 20
// tweens running. The game's frames are this plus its own work, so this is the floor.

#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/TimedTask.h"
#include "engine/tween/Tween.h"

#include <string>

namespace {

// Waits in a loop, as the board's settle tasks do between their steps.
class Waiter : public engine::Component {
public:
    void Start() override { StartTask(WaitForever()); }

private:
    engine::TimedTask WaitForever()
    {
        for (;;)
            co_await engine::WaitSeconds{1000.0};
    }
};

// Swings its object back and forth, so a tween is always running.
class Swinger : public engine::Component {
public:
    void Update() override
    {
        if (!engine::Tween::IsMoving(gameObject())) {
            outward = !outward;
            engine::Tween::MoveTo(gameObject(), {outward ? 5.0f : 0.0f, 0, 0}, 1.0f);
        }
    }

private:
    bool outward = false;
};

void BuildBusyScene()
{
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& object = engine::Object::CreateGameObject("object" + std::to_string(i));
        if (i < 50)
            object.AddComponent<Waiter>();
        else if (i < 70)
            object.AddComponent<Swinger>();
    }
}

void BM_HeadlessFrame(benchmark::State& state)
{
    engine::Runtime runtime;
    runtime.scene().Build(BuildBusyScene);
    runtime.RunFrame();
    for (auto _ : state)
        runtime.RunFrame();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace
