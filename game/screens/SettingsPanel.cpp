/*
 * Flips the sound, music and vibration switches in the stored settings and redraws them from
 * there. No copy of their state is kept here, so a toggle must write its setting before the
 * switches are redrawn; the sound and music toggles also have SceneMusic apply the new values.
 */
#include "game/screens/SettingsPanel.h"

#include "engine/audio/Audio.h"
#include "engine/render/Color.h"
#include "engine/storage/Settings.h"
#include "game/save/SavedKeys.h"
#include "game/sound/SceneMusic.h"
#include "game/sound/SoundNames.h"

namespace game {

namespace {
// A key never stored reads as 1, so a switch starts on and its first flip stores 0.
bool Stored(const std::string& key) { return engine::Settings::GetInt(key, 1) != 0; }

void Flip(const std::string& key) { engine::Settings::SetInt(key, Stored(key) ? 0 : 1); }

// A switch that is off is drawn faded.
void ShowSwitch(const engine::Ref<engine::UIImage>& image, const engine::Ref<engine::UIText>& text, bool on,
                const std::string& onText, const std::string& offText)
{
    if (image)
        image->color.a = on ? 1.0f : 0.4f;
    if (text)
        text->text = on ? onText : offText;
}
} // namespace

// The captions are built empty; this first pass fills them in.
void SettingsPanel::Start() { ShowSwitches(); }

void SettingsPanel::ShowSettings()
{
    if (!settingsPanel)
        return;
    settingsPanel->SetActive(true);
    engine::Audio::Play(sound::panel);
}

void SettingsPanel::ToggleSound()
{
    Flip(SavedKeys::soundOn);
    SceneMusic::ApplyStoredSwitches();
    ShowSwitches();
}

void SettingsPanel::ToggleMusic()
{
    Flip(SavedKeys::musicOn);
    SceneMusic::ApplyStoredSwitches();
    ShowSwitches();
}

void SettingsPanel::ToggleVibration()
{
    Flip(SavedKeys::vibrateOn);
    ShowSwitches();
}

void SettingsPanel::CloseSettings()
{
    if (settingsPanel)
        settingsPanel->SetActive(false);
}

void SettingsPanel::ShowSwitches()
{
    ShowSwitch(soundImage, soundText, Stored(SavedKeys::soundOn), soundOnText, soundOffText);
    ShowSwitch(musicImage, musicText, Stored(SavedKeys::musicOn), musicOnText, musicOffText);
    // Where vibration is not offered, its image and text stay unset and ShowSwitch skips them.
    ShowSwitch(vibrationImage, vibrationText, Stored(SavedKeys::vibrateOn), vibrationOnText, vibrationOffText);
}

} // namespace game
