#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log: each line is kept for the state dump and, while the echo is on (the default; the game
// turns it on only for --log), goes to stderr too. Each runtime keeps its own lines; a line written while
// no runtime is running goes to stderr only.
class Debug {
public:
    // Writes one line.
    static void Log(std::string_view text);
    // Every line written since the runtime started, in order.
    static const std::vector<std::string>& Lines();
    // Turns the echo to stderr on or off; the lines are kept either way.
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
