#pragma once

namespace game {

// Registers the `audio` dump section, in every scene: the stored switches "soundOn" and "musicOn" as `sound`
// and `music`, `musicPlaying`, the effects `played` since the scene started ({"name", "frame"}, oldest first,
// the last 64).
void RegisterSoundAutomation();

} // namespace game
