/*
 * Reports a fixed width and whatever height the platform layer gives.
 */
#include "engine/core/Screen.h"

#include "engine/core/Runtime.h"

namespace engine {

float Screen::width() { return 720; }

float Screen::height() { return Runtime::Current().platformLayer().ScreenHeight(); }

} // namespace engine
