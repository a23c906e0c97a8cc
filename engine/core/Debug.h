#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: each line goes to stderr and is kept for the state dump. Each runtime keeps its own lines;
// a line written while no runtime is running goes to stderr only.
class Debug {
public:
    // Writes one line.
    static void Log(std::string_view text);
    // Every line written since the runtime started, in order.
    static const std::vector<std::string>& Lines();
    // Stops echoing to stderr (lines are still kept); for tests and benchmarks.
    static void SetEcho(bool echo);
    // Forgets the kept lines; for tests.
    static void Clear();

private:
    // The current runtime's log.
    static Debug& State();

    std::vector<std::string> lines;
    bool echo = true;
};

} // namespace engine
