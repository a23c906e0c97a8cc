/*
 * Carries out intents and tells the listeners what came of them as playback advances. Apply, Shown
 * and TellNow work inside Together, so a storing hook, when set, wraps both the change and the
 * telling. `told` runs parallel to the turn's events and keeps each from being told twice.
 */
#include "game/board/GameTable.h"

#include <algorithm>

namespace game {

Outcome GameTable::Apply(const Intent& intent)
{
    Outcome outcome;
    Together([&] { outcome = ApplyNow(intent); });
    return outcome;
}

void GameTable::Together(const std::function<void()>& change)
{
    if (storeTogether)
        storeTogether(change);
    else
        change();
}

Outcome GameTable::ApplyNow(const Intent& intent)
{
    if (readStored)
        readStored(game);
    Outcome outcome = game.Apply(intent);
    if (outcome.accepted && intent.kind == IntentKind::Pick)
        held = false;
    // Without steps the turn being shown stays as it is, its pending events included.
    if (outcome.steps.empty()) {
        for (const Event& event : outcome.events)
            Tell(event);
        return outcome;
    }
    turn = outcome;
    shown = 0;
    told.assign(turn.events.size(), false);
    ShownNow(0);
    return outcome;
}

void GameTable::Shown(size_t steps)
{
    Together([&] { ShownNow(steps); });
}

void GameTable::ShownNow(size_t steps)
{
    // `shown` never goes back and stops at the step count, but events compare with the unclamped
    // `steps`: after 3 steps, Finished passes 4, which also releases events whose `at` is 4.
    shown = std::max(shown, std::min(steps, turn.steps.size()));
    for (size_t i = 0; i < turn.events.size(); ++i)
        if (!told[i] && static_cast<size_t>(turn.events[i].at) <= steps) {
            told[i] = true;
            Tell(turn.events[i]);
        }
}

std::vector<Event> GameTable::Pending() const
{
    std::vector<Event> pending;
    for (size_t i = 0; i < turn.events.size(); ++i)
        if (!told[i])
            pending.push_back(turn.events[i]);
    return pending;
}

void GameTable::TellNow(EventKind kind)
{
    Together([&] {
        for (size_t i = 0; i < turn.events.size(); ++i)
            if (!told[i] && turn.events[i].kind == kind) {
                // Marked before telling, so a listener that calls back in cannot have it told
                // again.
                told[i] = true;
                Tell(turn.events[i]);
            }
    });
}

void GameTable::Tell(const Event& event) const
{
    for (const Listener& listener : listeners)
        listener(event);
}

void GameTable::Playing(const Step& step) const
{
    for (const StepListener& listener : stepListeners)
        listener(step);
}

} // namespace game
