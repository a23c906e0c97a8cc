#pragma once

#include <vector>

#include "game/board/Event.h"
#include "game/board/Step.h"

namespace game {

// What an intent did: the steps of the board in the order they happened, and the events among them.
struct Outcome {
    // The game's phase let the intent do something (a move against the edge, a tap on an empty cell or a
    // tool the coins do not cover do nothing).
    bool accepted = false;
    std::vector<Step> steps;
    std::vector<Event> events;
};

} // namespace game
