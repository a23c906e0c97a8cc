/*
 * Moves each maker out of a local recipe table into the audio engine under its name, effects
 * before loops, then sets the click sound UI buttons share.
 */
#include "game/sound/GameSounds.h"

#include <utility>

#include "engine/audio/Audio.h"
#include "engine/ui/UIButton.h"
#include "game/sound/SoundNames.h"
#include "game/sound/SoundRecipes.h"

namespace game {

void RegisterGameSounds()
{
    SoundRecipes recipes = GameSoundRecipes();
    for (auto& [name, make] : recipes.effects)
        engine::Audio::Register(name, std::move(make));
    for (auto& [name, make] : recipes.loops)
        engine::Audio::RegisterLoop(name, std::move(make));
    engine::UIButton::clickSound = sound::button;
}

} // namespace game
