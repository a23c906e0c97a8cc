#pragma once

#include <filesystem>
#include <string>

#include "engine/automation/Json.h"

namespace engine {

class Runtime;

// The state JSON of a scripted run: the engine's keys (scene, frame, time, settings, log,
// buttons), then each registered dump section that has a value now.
class StateDump {
public:
    // The state of the running app.
    static Json Build(Runtime& runtime);
    // Writes Build's text to file (a regular file is replaced whole, a pipe or a device written into); false with
    // the reason in error when it cannot.
    static bool Write(Runtime& runtime, const std::filesystem::path& file, std::string& error);
};

} // namespace engine
