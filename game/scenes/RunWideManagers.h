#pragma once

namespace game {

// Adds a copy of each run-wide manager (ads, sharing, games service) to the scene being built.
// The first copies made in a run stay for the whole run; later copies remove themselves at once.
void AddRunWideManagers();

} // namespace game
