#pragma once

#include <vector>

#include "engine/core/SceneManager.h"

namespace game {

// The game's scenes in build-list order: Title, Domino, Number, Classic.
std::vector<engine::SceneInfo> BuildList();

} // namespace game
