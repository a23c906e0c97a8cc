#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {

namespace {
std::vector<std::string>& KeptLines()
{
    static std::vector<std::string> lines;
    return lines;
}
bool echo = true;
} // namespace

void Debug::Log(std::string_view text)
{
    KeptLines().emplace_back(text);
    if (echo)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

const std::vector<std::string>& Debug::Lines() { return KeptLines(); }

void Debug::SetEcho(bool on) { echo = on; }

void Debug::Clear() { KeptLines().clear(); }

} // namespace engine
