/*
 * Reports the audio state to the dump. The switches come from the stored settings while the music
 * flag and the effect list come from the audio engine, so `music` can be true when `musicPlaying`
 * is false.
 */
#include "game/automation/SoundAutomation.h"

#include "engine/audio/Audio.h"
#include "engine/automation/Automation.h"
#include "engine/storage/Settings.h"
#include "game/save/SavedKeys.h"

namespace game {

namespace {

std::optional<engine::Json> AudioDump()
{
    engine::Json played = engine::Json::Array();
    for (const engine::Audio::Played& effect : engine::Audio::PlayedSinceSceneStart())
        played.Push(engine::Json::Object().Set("name", effect.name).Set("frame", effect.frame));
    // The default of 1 makes a switch that was never stored count as on; any stored value but 0 is
    // on too.
    return engine::Json::Object()
        .Set("sound", engine::Settings::GetInt(SavedKeys::soundOn, 1) != 0)
        .Set("music", engine::Settings::GetInt(SavedKeys::musicOn, 1) != 0)
        .Set("musicPlaying", engine::Audio::MusicPlaying())
        .Set("played", std::move(played));
}

} // namespace

void RegisterSoundAutomation() { engine::Automation::RegisterDumpSection("audio", AudioDump); }

} // namespace game
