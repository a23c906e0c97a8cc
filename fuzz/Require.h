#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A property of the game that must hold for every input: when it does not, says where and
// aborts, so that libFuzzer (or the corpus replay) reports the input as a finding. (The builtins
// stand in for std::source_location, which clang 14 cannot give with this standard library.)
inline void Require(bool holds, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: check failed at %s:%d\n", file, line);
    std::abort();
}

} // namespace fuzz
