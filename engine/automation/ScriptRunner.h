#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/ScriptDriver.h"

namespace engine {

class Runtime;

// Runs a script of touches, keys, waits, dumps and screenshots against the runtime, one command
// a line, as the automation contract describes. Errors read "script:LINE: message".
class ScriptRunner {
public:
    // One command of the script and the line it stands on.
    struct Line {
        int number = 0;
        std::string command;
        std::vector<std::string> args;
    };

    explicit ScriptRunner(Runtime& runtime) : app(runtime), driver(runtime) {}

    // The largest script file read: far more than any script needs, and never a whole disk read into memory.
    static constexpr size_t MaxScriptBytes = 1024 * 1024;
    // The longest line a script may hold.
    static constexpr size_t MaxLineBytes = 4096;

    // Reads script text into its commands, checking every line (built-in and registered game commands)
    // before anything runs; "" when it is good, else the first error. A byte-order mark may start it.
    static std::string Parse(std::string_view text, std::vector<Line>& lines);
    // The longest wait a script may ask for: its frames still fit the frame counter.
    static constexpr double MaxWaitSeconds = 35'791'394;

    // Frames a wait of this many seconds (0 to MaxWaitSeconds) runs at 1/60 s a frame (whole frames, rounded up).
    static int WaitFrames(double seconds);

    // Runs the commands in order until the last, an error, or the app quitting; "" or the error.
    std::string Run(const std::vector<Line>& lines);
    // Quits the app as the operating system would: a quit event, then the frame in which quit handlers run.
    void QuitApp();

private:
    static std::string Check(const Line& line);
    std::string Execute(const Line& line);
    std::string Click(const std::string& name);
    std::string OnScreen(Vector2 point) const;

    Runtime& app;
    ScriptDriver driver;
};

} // namespace engine
