/*
 * Reads the current runtime's clock on each call, with deltaTime narrowed to float.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

double Time::time() { return Runtime::Current().clock().time; }

float Time::deltaTime() { return static_cast<float>(Runtime::Current().clock().deltaTime); }

int64_t Time::frameCount() { return Runtime::Current().clock().frame; }

} // namespace engine
