/*
 * Copies the stored sound and music switches into the audio engine when the object awakes, and
 * asks for the music loop at its start.
 */
#include "game/sound/SceneMusic.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/storage/Settings.h"
#include "game/save/SavedKeys.h"
#include "game/sound/SoundNames.h"

namespace game {

void SceneMusic::ApplyStoredSwitches()
{
    // Any stored value other than 0 counts as on.
    engine::Audio::SetSoundOn(engine::Settings::GetInt(SavedKeys::soundOn, 1) != 0);
    engine::Audio::SetMusicOn(engine::Settings::GetInt(SavedKeys::musicOn, 1) != 0);
}

void SceneMusic::Awake() { ApplyStoredSwitches(); }

void SceneMusic::Start() { engine::Audio::PlayLoop(sound::music); }

void AddSceneMusic() { engine::Object::CreateGameObject("SceneMusic").AddComponent<SceneMusic>(); }

} // namespace game
