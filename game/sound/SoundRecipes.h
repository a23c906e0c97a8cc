#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace game {

// How each of the game's sounds is made, by the name the game plays it under: the effects, each synthesised
// whole, and the music loop, made as it plays. The game registers them with the audio engine; a page's sound
// thread makes them from the same recipes where they play.
struct SoundRecipes {
    std::map<std::string, engine::AudioBackend::Maker> effects;
    std::map<std::string, engine::AudioBackend::LoopMaker> loops;
};

// The game's sounds and its music.
SoundRecipes GameSoundRecipes();

} // namespace game
