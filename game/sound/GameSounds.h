#pragma once

namespace game {

// Tells the audio engine how each of the game's sounds and its music loop are made. Nothing is made yet: the
// effects are synthesised as a device opens (or when one first plays them), the music as it plays.
void RegisterGameSounds();

} // namespace game
