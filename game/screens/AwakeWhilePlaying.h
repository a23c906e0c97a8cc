#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace game {

// Keeps the phone's screen awake while a game is in play, so that it does not dim under a player who is
// thinking, and lets it sleep again once the game is paused or over, the scene is left or the app goes to
// the background.
class AwakeWhilePlaying : public engine::Component {
public:
    // Whether the scene's game is in play now (set by the scene).
    std::function<bool()> playing;

    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Keep(bool awake);

    bool kept = false;
    bool background = false;
};

} // namespace game
