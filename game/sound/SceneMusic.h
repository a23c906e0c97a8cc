#pragma once

#include "engine/core/Component.h"

namespace game {

// Every scene's sound: on creation it takes the stored sound and music switches, at its start it plays the
// music loop (which carries on across scenes).
class SceneMusic : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    // Sets the audio's switches from the stored "soundOn" and "musicOn" (1 when absent).
    static void ApplyStoredSwitches();
};

// Adds the scene's music object.
void AddSceneMusic();

} // namespace game
