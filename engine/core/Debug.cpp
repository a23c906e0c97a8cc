/*
 * Keeps log lines in the current runtime and echoes them to stderr; apart from Log, these calls
 * need a current runtime.
 */
#include "engine/core/Debug.h"

#include "engine/core/Runtime.h"

#include <cstdio>

namespace engine {

Debug& Debug::State() { return *Runtime::Current().log; }

void Debug::Log(std::string_view text)
{
    bool echo = true;
    if (Runtime::HasCurrent()) {
        State().lines.emplace_back(text);
        echo = State().echo;
    }
    // The length is passed because a string_view need not end in a null.
    if (echo)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

const std::vector<std::string>& Debug::Lines() { return State().lines; }

void Debug::SetEcho(bool on) { State().echo = on; }

void Debug::Clear() { State().lines.clear(); }

} // namespace engine
