#pragma once

namespace game {

// What a swipe asks of the piece in play.
enum class Dir { none = 0, right = 1, left = 2, up = 3, down = 4 };

} // namespace game
