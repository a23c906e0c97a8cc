#pragma once

#include <cstdio>
#include <cstdlib>
#include <source_location>

namespace fuzz {

// A property of the game that must hold for every input: when it does not, says where and
// aborts, so that libFuzzer (or the corpus replay) reports the input as a finding.
inline void Require(bool holds, std::source_location where = std::source_location::current())
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: check failed at %s:%u\n", where.file_name(), static_cast<unsigned>(where.line()));
    std::abort();
}

} // namespace fuzz
