#include "engine/platform/Device.h"

namespace engine {

bool Device::CanVibrate() { return false; }

void Device::Vibrate(const std::vector<int>&) {}

// A desktop screen is kept on by its own settings; the game asks nothing of them.
void Device::KeepScreenAwake(bool) {}

bool Device::CanInstall() { return false; }

void Device::Install() {}

// A desktop window's frame is the system's own.
void Device::ColourSystemBars(Color) {}

// The Escape key; on Android, the back button, which SDL gives as the same key.
bool Device::OffersBack() { return true; }

} // namespace engine
