/*
 * Asks the scene's callback each frame and tells the device only when the answer changes.
 */
#include "game/screens/AwakeWhilePlaying.h"

#include "engine/platform/Device.h"

namespace game {

// An unset callback counts as not in play; calling it would throw.
void AwakeWhilePlaying::Update() { Keep(!background && playing && playing()); }

void AwakeWhilePlaying::OnApplicationPause(bool paused)
{
    background = paused;
    if (paused)
        Keep(false);
}

void AwakeWhilePlaying::OnDestroy() { Keep(false); }

void AwakeWhilePlaying::Keep(bool awake)
{
    if (awake == kept)
        return;
    kept = awake;
    engine::Device::KeepScreenAwake(awake);
}

} // namespace game
