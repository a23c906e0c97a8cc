/*
 * Asks the device each frame whether installing is offered and switches the button only when its
 * state differs.
 */
#include "game/title/InstallOffer.h"

#include "engine/platform/Device.h"

namespace game {

void InstallOffer::Update()
{
    const bool offered = engine::Device::CanInstall();
    if (button && button->activeSelf() != offered)
        button->SetActive(offered);
}

void InstallOffer::Install() { engine::Device::Install(); }

} // namespace game
