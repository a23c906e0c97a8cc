#pragma once

namespace game {

// Tells the audio engine how each of the game's sounds and its music loop are made. Nothing is made yet:
// each sound is synthesised the first time a device plays it.
void RegisterGameSounds();

} // namespace game
