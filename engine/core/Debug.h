#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: each line goes to stderr and is kept for the state dump.
class Debug {
public:
    // Writes one line.
    static void Log(std::string_view text);
    // Every line written since the process started, in order.
    static const std::vector<std::string>& Lines();
    // Stops echoing to stderr (lines are still kept); for tests and benchmarks.
    static void SetEcho(bool echo);
    // Forgets the kept lines; for tests.
    static void Clear();
};

} // namespace engine
