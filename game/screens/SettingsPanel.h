#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace game {

// The settings panel of the title and of the pause panel: sound and music on or off, stored as "soundOn"
// and "musicOn", and where the phone can vibrate, vibration ("vibrateOn"). It opens and closes with a plain
// show and hide, so it leaves the open-panel flag as it is: closed over the pause panel, the piece stays held.
class SettingsPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::UIImage> soundImage;
    engine::Ref<engine::UIImage> musicImage;
    engine::Ref<engine::UIText> soundText;
    engine::Ref<engine::UIText> musicText;
    // The vibration switch, where the panel has one.
    engine::Ref<engine::UIImage> vibrationImage;
    engine::Ref<engine::UIText> vibrationText;
    // Captions of the switches in each state, in the player's language.
    std::string soundOnText, soundOffText, musicOnText, musicOffText, vibrationOnText, vibrationOffText;

    // Shows the stored switches.
    void Start() override;

    // Shows the panel.
    void ShowSettings();
    // Switches sound effects off when they are on, on when they are off, and stores it.
    void ToggleSound();
    // Switches the music off when it is on, on when it is off, and stores it.
    void ToggleMusic();
    // Switches vibration off when it is on, on when it is off, and stores it.
    void ToggleVibration();
    // Hides the panel.
    void CloseSettings();

private:
    void ShowSwitches();
};

} // namespace game
