#pragma once

#include <memory>

#include "game/sound/Song.h"

namespace game {

// The game's music: 64 seconds in three parts before it goes round, a quiet bell tune over soft chords, a
// plucked bass and a running arpeggio. Only its notes are made here; they sound as the piece plays.
std::unique_ptr<Song> MakeMusic();

} // namespace game
