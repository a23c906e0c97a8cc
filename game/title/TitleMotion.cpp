/*
 * Moves the title's block and trail between two poses in a timed task, with the hovering flag
 * keeping a second task from starting while one runs. Each pose is set from the rest heights
 * stored in Start, so repeated spells add no drift.
 */
#include "game/title/TitleMotion.h"

#include "engine/core/TimedTask.h"
#include "engine/input/Input.h"

namespace game {

namespace {
// The trail's alpha in the resting pose and in the lower one.
constexpr float trailResting = 0.5f;
constexpr float trailSinking = 0.9f;
} // namespace

void TitleMotion::Start()
{
    if (!block || !trail || !trailImage)
        return;
    blockRest = block->anchoredPosition.y;
    trailRest = trail->anchoredPosition.y;
    trailImage->color.a = trailResting;
    hovering = true;
    StartTask(Hover());
}

void TitleMotion::Update()
{
    if (hovering || !block || !engine::Input::GetMouseButtonDown(0))
        return;
    hovering = true;
    StartTask(Hover());
}

engine::TimedTask TitleMotion::Hover()
{
    for (int step = 0; step < Steps; ++step) {
        co_await engine::WaitAmbient(Step);
        if (!block || !trail || !trailImage)
            co_return;
        // Steps 0, 2, 4, 6 and 8 sink; 1, 3, 5, 7 and 9 return to rest.
        Pose(step % 2 == 0);
    }
    hovering = false;
}

void TitleMotion::Pose(bool sinking)
{
    block->anchoredPosition.y = blockRest - (sinking ? Reach : 0);
    trail->anchoredPosition.y = trailRest - (sinking ? TrailReach : 0);
    trailImage->color.a = sinking ? trailSinking : trailResting;
}

} // namespace game
