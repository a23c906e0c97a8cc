#pragma once

namespace game {

// What a frame's press on a game screen belongs to.
enum class PressOwner {
    // A full-screen overlay (an ad, a service's screen): it takes the whole frame's input.
    overlay,
    // An open panel: nothing beneath it answers the pointer while it is up.
    panel,
    // A UI control or a panel's backdrop under the press.
    control,
    // The board: the piece, or the picked tool.
    board,
};

} // namespace game
